#!/usr/bin/env bash
# Makes the small MP3 tones the audio tests decode and play (needs sox and lame).
set -euo pipefail
out="$(cd "$(dirname "$0")/.." && pwd)/tests/data/audio"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# name, seconds, channels, sox synth and remix arguments, lame bitrate and mode
make_tone() {
  local name=$1 seconds=$2 channels=$3 synth=$4 bitrate=$5 mode=$6
  # shellcheck disable=SC2086
  sox -D -n -r 44100 -b 16 -c "$channels" "$work/$name.wav" synth "$seconds" $synth
  lame --quiet --noreplaygain --resample 44.1 -b "$bitrate" -m "$mode" \
    "$work/$name.wav" "$out/$name.mp3"
}

# Left 440 Hz at half scale, right 660 Hz at quarter scale: one second.
make_tone two_tones_stereo 1 2 "sine 440 sine 660 remix 1v0.5 2v0.25" 128 s
# 1 kHz at half scale, mono: half a second.
make_tone tone_mono 0.5 1 "sine 1000 vol 0.5" 64 m
# 440 Hz at half scale in both channels: five seconds, longer than a voice keeps in memory.
make_tone tone_stereo_5s 5 2 "sine 440 vol 0.5" 32 j
