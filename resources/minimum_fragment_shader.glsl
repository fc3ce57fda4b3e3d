#version 430 core
// Tints the texture so the modern pipeline's output is recognisable.
in vec2 p_texcoord;

uniform sampler2D tex;

out vec4 color;

void main()
{
    color = texture(tex, p_texcoord) * vec4(0.6, 0.5, 0.2, 0.1);
}
