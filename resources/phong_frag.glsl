#version 110
// Textured Phong over the first numLights lights, without an ambient term; the result is
// tinted per channel, alpha included, by tranparency.
uniform sampler2D tex0;
uniform int numLights;
uniform vec4 tranparency;

varying vec3 v;
varying vec3 N;

void main()
{
    vec2 uv = gl_TexCoord[0].xy;
    vec4 clr = vec4(0.0, 0.0, 0.0, 1.0);
    vec3 n = normalize(N);

    for (int i = 0; i < numLights; i++)
    {
        // Every light counts as a point at its xyz; w is ignored, so directional
        // lights become points too.
        vec3 L = normalize(gl_LightSource[i].position.xyz - v);
        vec3 E = normalize(-v);
        vec3 R = normalize(reflect(-L, n));

        vec4 diffuse = gl_FrontLightProduct[i].diffuse * texture2D(tex0, uv) * max(dot(n, L), 0.0);
        clr += diffuse;

        vec4 specular = gl_FrontLightProduct[i].specular
                      * pow(max(dot(R, E), 0.0), gl_FrontMaterial.shininess);
        clr += clamp(specular, 0.0, 1.0);
    }

    gl_FragColor = clr * tranparency;
}
