// Radial blur: streaks a slowly swirling image towards the screen centre, each step
// fading by 0.99, and darkens the rim.
uniform vec2 resolution;
uniform float time;
uniform sampler2D tex0;
uniform sampler2D tex1;

vec3 deform(vec2 p)
{
    float a = atan(p.y, p.x) + 0.25 * sin(0.5 * time);
    float r = length(p);
    vec2 uv = vec2(0.5 * r * cos(a) + 0.1 * time, 0.5 * r * sin(a) + 0.05 * time);
    return texture2D(tex0, uv).rgb;
}

void main()
{
    vec2 p = -1.0 + 2.0 * gl_FragCoord.xy / resolution;
    vec2 toCentre = -p / 40.0;
    vec3 total = vec3(0.0);
    float w = 1.0;
    for (int i = 0; i < 40; i++)
    {
        total += w * deform(p);
        w *= 0.99;
        p += toCentre;
    }
    total /= 40.0;
    float rim = 1.0 - 0.5 * length(gl_FragCoord.xy / resolution - 0.5);
    gl_FragColor = vec4(total * rim, 1.0);
}
