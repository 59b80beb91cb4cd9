"""The lines as scikit-rf networks and media."""

import numpy as np

from . import _core
from ._lines import ModelError, analyze


def _frequency(freq):
    import skrf

    if isinstance(freq, skrf.Frequency):
        return freq
    return skrf.Frequency.from_f(np.atleast_1d(np.asarray(freq, dtype=float)), unit="hz")


def _line_values(result):
    """Frequency, impedance, eeff and loss of a 1-D result, every point
    accepted; a line without a loss model is lossless here, as in the
    engine."""
    if np.ndim(result.z0) > 1:
        raise ValueError(f"a network needs one point per frequency; the result has shape "
                         f"{result.shape}")
    errors = np.atleast_1d(result.errors)
    freq = np.atleast_1d(result.inputs["freq"]).astype(float)
    if (errors != "").any():
        first = int(np.flatnonzero(errors != "")[0])
        raise ModelError(f"at {freq[first]:g} Hz: {errors[first]}")
    loss = np.atleast_1d(result.loss).astype(float)
    if np.isnan(loss).all():
        loss = np.zeros_like(freq)
    z0 = np.atleast_1d(result.z0).astype(float)
    eeff = np.atleast_1d(result.eeff).astype(float)
    return freq, z0, eeff, loss


def section_network(result, length, z0_ref):
    """The 2-port Network of a section of the result's line, ``length``
    metres long, referred to ``z0_ref`` ohms at both ports."""
    import skrf

    freq, z0, eeff, loss = _line_values(result)
    s = _core.section_s(freq, z0, eeff, loss, float(length), float(z0_ref))
    return skrf.Network(frequency=_frequency(freq), s=s, z0=float(z0_ref),
                        name=f"{result.kind} {length:g} m")


def coupled_lines_network(result, length, frequency, z0_ref):
    """The 2N-port Network of N coupled conductors of a field solution,
    ``length`` metres long: ports 1..N are the conductors' near ends, N+1..2N
    their far ends, all referred to ``z0_ref`` ohms.

    Per unit length Z = j omega L and Y = G + j omega C (perfect conductors;
    G, solved at the solution's frequency, grows in proportion to frequency
    as for a constant loss tangent). The telegrapher's equations
    d/dz [V; I] = -[[0, Z], [Y, 0]] [V; I] give the chain matrix
    T = expm([[0, Z], [Y, 0]] length) of [V1; I1] = T [V2; I2] (Paul,
    Analysis of Multiconductor Transmission Lines, 2nd ed., ch. 7), from
    which the impedance matrix and S = (Z - z0)(Z + z0)^-1 follow.
    """
    import scipy.linalg
    import skrf

    frequency = _frequency(result.freq if frequency is None else frequency)
    if (frequency.f <= 0).any():
        raise ValueError("a coupled-line network needs frequencies above 0 Hz")
    n = result.c.shape[0]
    unit = np.eye(n)
    s = np.empty((len(frequency.f), 2 * n, 2 * n), dtype=complex)
    for k, f in enumerate(frequency.f):
        omega = 2 * np.pi * f
        g = result.g * (f / result.freq) if result.freq > 0 else 0 * result.g
        series, shunt = 1j * omega * result.l, g + 1j * omega * result.c
        chain = scipy.linalg.expm(np.block([[0 * unit, series], [shunt, 0 * unit]]) * length)
        a, b, c, d = chain[:n, :n], chain[:n, n:], chain[n:, :n], chain[n:, n:]
        c_inverse = np.linalg.inv(c)
        impedance = np.block([[a @ c_inverse, a @ c_inverse @ d - b], [c_inverse, c_inverse @ d]])
        reference = z0_ref * np.eye(2 * n)
        s[k] = (impedance - reference) @ np.linalg.inv(impedance + reference)
    return skrf.Network(frequency=frequency, s=s, z0=float(z0_ref),
                        name=f"{n} coupled conductors {length:g} m")


def media(kind, frequency, **inputs):
    """A scikit-rf ``DefinedGammaZ0`` medium of the line ``kind`` with the
    inputs of ``analyze`` (scalars; ``freq`` comes from ``frequency``, an
    ``skrf.Frequency`` or frequencies in Hz). Its ports are referred to the
    line's own impedance, so ``media(...).line(d, "m")`` is a matched
    section that scikit-rf renormalises where it meets other impedances.
    A frequency the engine refuses is a ModelError."""
    from skrf.media import DefinedGammaZ0

    if "freq" in inputs:
        raise TypeError("media: the frequencies come from `frequency`; leave out freq")
    frequency = _frequency(frequency)
    result = analyze(kind, freq=frequency.f, **inputs)
    freq, z0, eeff, loss = _line_values(result)
    gamma = _core.gamma(freq, eeff, loss)
    return DefinedGammaZ0(frequency=frequency, z0=z0, Z0=z0, gamma=gamma)
