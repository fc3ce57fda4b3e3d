// Fills the geometry buffers of a deferred pass: colour, eye-space position, and the
// normal packed into 0..1 with the linear depth beside it.
varying vec4 position;
varying vec3 normal;
varying float depth;

void main()
{
    gl_FragData[0] = gl_Color;
    gl_FragData[1] = position;
    gl_FragData[2] = vec4(normal.xyz * 0.5 + 0.5, depth);
}
