#version 130
// Blinn-Phong: a fifth of the colour as ambient, a diffuse term and a tight, strong
// highlight around the half vector.
in vec3 fs_color;
in vec3 fs_normal;
in vec3 fs_position;
in vec3 fs_light;
in vec3 camPosition;

out vec4 out_Color;

void main()
{
    vec4 c = vec4(fs_color, 1.0) / 5.0;
    float diffuse = clamp(-dot(fs_light, fs_normal), 0.0, 1.0);
    c += diffuse * vec4(fs_color, 0.0);

    vec3 V = normalize(camPosition - fs_position);
    vec3 H = normalize(fs_light + V);
    c += 100.0 * pow(max(0.0, dot(H, fs_normal)), 32.0) * vec4(1.0, 1.0, 1.0, 1.0);

    out_Color = min(c, vec4(1.0));
}
