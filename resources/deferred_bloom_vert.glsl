// Bloom blit: the quad keeps its place and its texture coordinates.
#version 110

void main()
{
    gl_Position = ftransform();
    gl_TexCoord[0] = gl_MultiTexCoord0;
}
