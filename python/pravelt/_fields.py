"""The 2-D quasi-static field solver."""

import json
import os

import numpy as np

from . import _core


def field_kinds():
    """The line sections the field solver builds, as `pravelt field` names them
    (the slot line among them is refused: it has no quasi-static solution)."""
    return _core.field_kinds()


def field(kind=None, accuracy="normal", *, stackup=None, z0=None, zdiff=None, solve=None,
          **dims):
    """Solve a cross-section with the field solver.

    Either a line section ``kind`` of ``pravelt field`` ("microstrip",
    "stripline", "cpw", "gcpw", "coated-microstrip", "diff-microstrip",
    "diff-stripline", "diff-coated-microstrip") with its dimensions in metres
    (``width``, ``gap``, ``spacing``, ``height``, ``thickness``,
    ``height_above``, ``ground_width``, ``mask_thickness``, ``mask_er``,
    ``mask_tand``) and ``er``, ``tand``, ``freq`` (Hz, for the conductance),
    those left out taking the command line's defaults; or ``stackup``, the
    path of a stackup file or a dict of the same JSON structure
    (docs/stackup.md), with an optional ``freq``. ``accuracy`` is "fast",
    "normal" or "fine". A cross-section the solver refuses raises
    GeometryError with its message. Returns a FieldResult.

    With ``z0`` (ohms, a single line) or ``zdiff`` (ohms, a pair) the solver's
    synthesis finds the dimension ``solve`` ("width", "gap", "spacing" or
    "diameter"; the kind's own when left out, as ``pravelt field --solve``
    chooses it), starting from its default and holding the others; the
    result carries the dimension found under its name (metres) and the
    number of ``solves`` the search spent. A target the search cannot meet
    raises GeometryError.
    """
    if not isinstance(accuracy, str):
        raise TypeError(f"accuracy: expected fast, normal or fine, found {accuracy!r}")
    if (kind is None) == (stackup is None):
        raise TypeError("field: give a line kind or stackup=, not both" if kind is not None
                        else "field: give a line kind or stackup=")
    if stackup is not None:
        if (z0, zdiff, solve) != (None, None, None):
            raise TypeError("field: a stackup's cross-section is solved as it is; "
                            "no z0=, zdiff= or solve=")
        return _solve_stackup(stackup, accuracy, dims)
    if not isinstance(kind, str):
        raise TypeError(f"kind: expected a field kind name, found {kind!r}")
    values = [(key, _scalar(key, value)) for key, value in dims.items()]
    freq = dict(values).get("freq", _core.default_field_freq())
    if z0 is None and zdiff is None:
        if solve is not None:
            raise TypeError("field: solve= needs a target, z0= or zdiff=")
        return FieldResult(_core.solve_field(kind, accuracy, values), freq)
    if z0 is not None and zdiff is not None:
        raise TypeError("field: give z0= for a single line or zdiff= for a pair, not both")
    if solve is not None and not isinstance(solve, str):
        raise TypeError(f"solve: expected a dimension's name, found {solve!r}")
    ohms = _scalar("zdiff" if z0 is None else "z0", zdiff if z0 is None else z0)
    return FieldResult(_core.synthesize_field(kind, accuracy, values, ohms, z0 is None,
                                              solve or ""), freq)


def _scalar(key, value):
    try:
        return float(value)
    except (TypeError, ValueError):
        raise TypeError(f"{key}: expected a number in SI units, found {value!r}") from None


def _solve_stackup(stackup, accuracy, dims):
    freq = dims.pop("freq", None)
    if dims:
        raise TypeError(f"field: a stackup gives the cross-section; unexpected keyword "
                        f"argument '{next(iter(dims))}'")
    freq = _core.default_field_freq() if freq is None else _scalar("freq", freq)
    if isinstance(stackup, dict):
        return FieldResult(_core.solve_stackup(json.dumps(stackup), False, accuracy, freq), freq)
    if isinstance(stackup, (str, os.PathLike)):
        return FieldResult(_core.solve_stackup(os.fspath(stackup), True, accuracy, freq), freq)
    raise TypeError(f"stackup: expected a path or a dict, found {type(stackup).__name__}")


class FieldResult:
    """A field solution: the matrices ``c``, ``c0`` (F/m), ``l`` (H/m) and
    ``g`` (S/m), one row and column per signal conductor; ``z0`` (ohms) and
    ``eeff`` of the first conductor; for two conductors the modes ``zodd``,
    ``zeven``, ``zdiff``, ``zcomm``, ``eeff_odd``, ``eeff_even``; the
    solver's estimate of its relative ``error``, its unknowns ``cells`` and
    the solve time ``seconds``; ``freq``, the frequency of ``g`` (Hz)."""

    def __init__(self, values, freq):
        for key, value in values.items():
            setattr(self, key, value)
        self._keys = list(values)
        self.freq = freq

    def network(self, length, z0_ref=50.0, frequency=None):
        """The 2N-port scikit-rf Network of the N signal conductors, ``length``
        metres long, at ``frequency`` (an skrf.Frequency or frequencies in Hz;
        the solution's own frequency when left out): ports 1..N the near ends
        in the conductors' order, N+1..2N the far ends, all referred to
        ``z0_ref`` ohms."""
        from ._rf import coupled_lines_network

        return coupled_lines_network(self, length, frequency, z0_ref)

    def as_dict(self):
        """Every value by name, as ``pravelt field --json`` names them."""
        return {key: getattr(self, key) for key in self._keys}

    def __repr__(self):
        return (f"<pravelt field solution: z0 {self.z0:.4g} ohm, eeff {self.eeff:.4g}, "
                f"{np.shape(self.c)[0]} conductor(s)>")
