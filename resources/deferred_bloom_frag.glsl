#version 110
// Cheap bloom: adds the square of a 48-tap neighbourhood sum, damped more the redder the
// pixel already is, so bright areas glow without washing out.
uniform sampler2D bgl_RenderedTexture;

void main()
{
    vec2 uv = gl_TexCoord[0].xy;
    vec4 sum = vec4(0.0);

    // The loops stop one short of symmetric: the kernel sits off-centre, 8 rows by 6 columns.
    for (int i = -4; i < 4; i++)
    {
        for (int j = -3; j < 3; j++)
        {
            sum += texture2D(bgl_RenderedTexture, uv + vec2(float(j), float(i)) * 0.004) * 0.25;
        }
    }

    vec4 c = texture2D(bgl_RenderedTexture, uv);
    float k;
    if (c.r < 0.3)
    {
        k = 0.012;
    }
    else if (c.r < 0.5)
    {
        k = 0.009;
    }
    else
    {
        k = 0.0075;
    }
    gl_FragColor = sum * sum * k + c;
}
