"""The 2-D quasi-static field solver."""

import json
import os

import numpy as np

from . import _core


def field(kind=None, accuracy="normal", *, stackup=None, **dims):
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
    """
    if not isinstance(accuracy, str):
        raise TypeError(f"accuracy: expected fast, normal or fine, found {accuracy!r}")
    if (kind is None) == (stackup is None):
        raise TypeError("field: give a line kind or stackup=, not both" if kind is not None
                        else "field: give a line kind or stackup=")
    if stackup is not None:
        return _solve_stackup(stackup, accuracy, dims)
    if not isinstance(kind, str):
        raise TypeError(f"kind: expected a field kind name, found {kind!r}")
    values = [(key, _scalar(key, value)) for key, value in dims.items()]
    return FieldResult(_core.solve_field(kind, accuracy, values))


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
    freq = None if freq is None else _scalar("freq", freq)
    if isinstance(stackup, dict):
        return FieldResult(_core.solve_stackup(json.dumps(stackup), False, accuracy, freq))
    if isinstance(stackup, (str, os.PathLike)):
        return FieldResult(_core.solve_stackup(os.fspath(stackup), True, accuracy, freq))
    raise TypeError(f"stackup: expected a path or a dict, found {type(stackup).__name__}")


class FieldResult:
    """A field solution: the matrices ``c``, ``c0`` (F/m), ``l`` (H/m) and
    ``g`` (S/m), one row and column per signal conductor; ``z0`` (ohms) and
    ``eeff`` of the first conductor; for two conductors the modes ``zodd``,
    ``zeven``, ``zdiff``, ``zcomm``, ``eeff_odd``, ``eeff_even``; the
    solver's estimate of its relative ``error``, its unknowns ``cells`` and
    the solve time ``seconds``."""

    def __init__(self, values):
        for key, value in values.items():
            setattr(self, key, value)
        self._keys = list(values)

    def as_dict(self):
        """Every value by name, as ``pravelt field --json`` names them."""
        return {key: getattr(self, key) for key in self._keys}

    def __repr__(self):
        return (f"<pravelt field solution: z0 {self.z0:.4g} ohm, eeff {self.eeff:.4g}, "
                f"{np.shape(self.c)[0]} conductor(s)>")
