"""Static Butterworth filters over whole buffers."""

from scipy import signal

from timing import SAMPLE_RATE


def _apply(sos, x):
    return signal.sosfilt(sos, x, axis=0)


def lowpass(x, cutoff, order=2):
    return _apply(signal.butter(order, cutoff, "lowpass", fs=SAMPLE_RATE, output="sos"), x)


def highpass(x, cutoff, order=2):
    return _apply(signal.butter(order, cutoff, "highpass", fs=SAMPLE_RATE, output="sos"), x)


def bandpass(x, low, high, order=2):
    return _apply(signal.butter(order, [low, high], "bandpass", fs=SAMPLE_RATE, output="sos"), x)
