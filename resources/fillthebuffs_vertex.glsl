// Feeds the geometry-buffer pass with eye-space data; depth runs 0..1 from near to far.
uniform float near;
uniform float far;

varying vec4 position;
varying vec3 normal;
varying float depth;

void main()
{
    position = gl_ModelViewMatrix * gl_Vertex;
    normal = normalize(gl_NormalMatrix * gl_Normal);
    depth = (-position.z - near) / (far - near);
    gl_FrontColor = gl_Color;
    gl_Position = ftransform();
}
