#pragma once

namespace fw::app {

// Starts SDL's video subsystem, as SDL_InitSubSystem(SDL_INIT_VIDEO) does and with its result,
// but without a line from libwayland-client on standard error where no Wayland compositor can
// be reached. There, probing SDL's Wayland driver makes libwayland-client write "error:
// XDG_RUNTIME_DIR is invalid or not set in the environment."; so unless SDL_VIDEODRIVER (or
// the hint) chooses the drivers already, SDL is asked for its other drivers only, in its own
// order, for this start. Everything else about the choice is SDL's.
int startVideoSubsystem();

// Whether libwayland-client can look for a compositor at all: a socket handed over in
// WAYLAND_SOCKET, an absolute WAYLAND_DISPLAY, or an absolute XDG_RUNTIME_DIR to find it in.
bool waylandCompositorNameable();

}  // namespace fw::app
