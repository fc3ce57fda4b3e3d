#version 120
// Blends the environment texture with the lit base colour; MixRatio 1 is all base colour.
uniform vec3 BaseColor;
uniform float MixRatio;
uniform sampler2D EnvMap;

varying float LightIntensity;

void main()
{
    vec3 envColor = texture2D(EnvMap, gl_TexCoord[0].xy).rgb;
    vec3 litColor = BaseColor * LightIntensity;
    gl_FragColor = vec4(mix(envColor, litColor, MixRatio), 1.0);
}
