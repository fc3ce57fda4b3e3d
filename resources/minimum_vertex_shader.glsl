#version 430 core
// The smallest modern-pipeline vertex stage: no fixed-function state, matrices come in
// as uniforms.
in vec3 position;
in vec2 texcoord;

uniform mat4 projection;
uniform mat4 modelview;

out vec2 p_texcoord;

void main()
{
    gl_Position = projection * modelview * vec4(position, 1.0);
    p_texcoord = texcoord;
}
