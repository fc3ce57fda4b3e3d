#version 120
// Environment-mapped surface: hands on the texture coordinate, a reflection direction
// and how strongly the light reaches the vertex.
uniform vec3 LightPos;

varying vec3 ReflectDir;
varying float LightIntensity;

void main()
{
    gl_Position = ftransform();
    gl_TexCoord[0] = gl_MultiTexCoord0;
    vec3 eyePosition = vec3(gl_ModelViewMatrix * gl_Vertex);
    vec3 normal = normalize(gl_NormalMatrix * gl_Normal);
    ReflectDir = reflect(normalize(eyePosition), normal);
    LightIntensity = max(dot(normalize(LightPos - eyePosition), normal), 0.0);
}
