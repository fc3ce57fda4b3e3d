#version 110
// Per-pixel lighting needs the eye-space position and normal at every fragment.
varying vec3 v;
varying vec3 N;

void main()
{
    v = vec3(gl_ModelViewMatrix * gl_Vertex);
    N = normalize(gl_NormalMatrix * gl_Normal);
    gl_TexCoord[0] = gl_MultiTexCoord0;
    gl_Position = ftransform();
}
