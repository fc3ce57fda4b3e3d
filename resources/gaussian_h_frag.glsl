#version 120
// Horizontal Gaussian pass: 9 taps folded into 5 by sampling between texels. Left of
// vx_offset shows the blur, right of it the plain scene, with a red line between.
uniform sampler2D sceneTex;
uniform float rt_w;
uniform float rt_h;
uniform float vx_offset;

const float offset[3] = float[3](0.0, 1.3846153846, 3.2307692308);
const float weight[3] = float[3](0.2270270270, 0.3162162162, 0.0702702703);

void main()
{
    vec2 uv = gl_TexCoord[0].xy;
    vec3 tc = vec3(1.0, 0.0, 0.0);
    if (uv.x < vx_offset - 0.01)
    {
        tc = texture2D(sceneTex, uv).rgb * weight[0];
        for (int i = 1; i < 3; i++)
        {
            vec2 shift = vec2(offset[i] / rt_w, 0.0);
            tc += texture2D(sceneTex, uv + shift).rgb * weight[i];
            tc += texture2D(sceneTex, uv - shift).rgb * weight[i];
        }
    }
    else if (uv.x >= vx_offset + 0.01)
    {
        tc = texture2D(sceneTex, uv).rgb;
    }
    gl_FragColor = vec4(tc, 1.0);
}
