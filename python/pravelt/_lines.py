"""Closed-form analysis and synthesis over arrays of points."""

import math

import numpy as np

from . import _core


class ModelError(ValueError):
    """The engine refused the only point of a call; the text is its message."""


def kinds():
    """The closed-form line kinds, as the command line names them."""
    return _core.line_kinds()


def analyze(kind, **inputs):
    """Analyse lines of ``kind`` ("microstrip", "stripline", "cpw", "gcpw",
    "slotline") at every point of the inputs, broadcast together.

    The inputs are the command line's: ``width``, ``gap``, ``height``,
    ``thickness`` (m), ``er``, ``tand``, ``cond`` (S/m), ``freq`` (Hz),
    ``length`` (m), and ``roughness`` (RMS, m) with ``roughness_model``
    ("hammerstad", the default, "groiss" or "smooth"). An input left out takes
    the command line's first-start value. Returns a LineResult.
    """
    return _evaluate(kind, False, inputs)


def synthesize(kind, *, z0, elength=None, **inputs):
    """Find the width (microstrip, stripline) or gap (the other kinds) of
    lines of ``kind`` with the impedance ``z0`` (ohms), and the physical
    length of the electrical length ``elength`` (rad), at every point of the
    inputs, broadcast together. The other inputs are those of ``analyze``
    without the one found and ``length``. Returns a LineResult whose
    ``width`` or ``gap`` and ``length`` hold what was found.
    """
    inputs["z0"] = z0
    if elength is not None:
        inputs["elength"] = elength
    return _evaluate(kind, True, inputs)


def _as_numbers(key, value):
    try:
        array = np.asarray(value, dtype=float)
    except (TypeError, ValueError):
        raise TypeError(f"{key}: expected a number or an array of numbers in SI units, "
                        f"found {value!r}") from None
    return array


def _column(array, shape):
    """One value shared by every point, or a contiguous value per point."""
    if array.size == 1:
        return array.reshape(1)
    return np.ascontiguousarray(np.broadcast_to(array, shape)).reshape(-1)


def _roughness(inputs):
    roughness = inputs.pop("roughness", None)
    model = inputs.pop("roughness_model", None)
    if model is not None and not isinstance(model, str):
        raise TypeError(f"roughness_model: expected a name, found {model!r}")
    if model is not None and roughness is None:
        raise ValueError("roughness_model: give the RMS roughness as roughness")
    return roughness, model


def _evaluate(kind, synthesize, given):
    if not isinstance(kind, str):
        raise TypeError(f"kind: expected a line kind name, found {kind!r}")
    roughness, model = _roughness(given)
    # Checks the kind and every keyword before anything is computed.
    for key in given:
        _core.check_keyword(kind, synthesize, key)
    inputs = _core.input_defaults(kind, synthesize)
    inputs.update({key: _as_numbers(key, value) for key, value in given.items()})
    inputs = {key: np.asarray(value, dtype=float) for key, value in inputs.items()}
    rough = None if roughness is None else _as_numbers("roughness", roughness)
    shapes = [array.shape for array in inputs.values()]
    if rough is not None:
        shapes.append(rough.shape)
    try:
        shape = np.broadcast_shapes(*shapes)
    except ValueError:
        described = ", ".join(f"{key} {array.shape}" for key, array in inputs.items()
                              if array.ndim)
        raise ValueError(f"the inputs do not broadcast together: {described}") from None
    count = math.prod(shape)
    columns = {key: _column(array, shape) for key, array in inputs.items()}
    rough_column = None if rough is None else _column(rough, shape)
    outputs, refused = _core.evaluate(kind, synthesize, columns, count, rough_column, model)
    if shape == () and refused:
        raise ModelError(refused[0][1])
    if rough is not None:
        inputs["roughness"] = rough
    return LineResult(kind, synthesize, shape, inputs, outputs, refused)


class LineResult:
    """What ``analyze`` or ``synthesize`` gives, one value per point.

    ``z0`` (ohms), ``eeff``, ``loss`` (dB/m; NaN for gcpw and slotline, which
    have no loss model), ``beta`` (rad/m), ``elength`` (rad), ``length`` (m),
    the dimensions ``width`` and ``gap`` where the kind has them (for a
    synthesis the one found), for a slot line analysis ``fc`` (Hz) and
    ``lambda_s`` (m), and ``errors``: "" for an accepted point, the engine's
    message for a refused one, whose values are NaN. ``inputs`` holds every
    input, given or first-start, broadcast to the points' shape. A call of
    scalars gives numpy scalars.
    """

    def __init__(self, kind, synthesized, shape, inputs, outputs, refused):
        self.kind = kind
        self.synthesized = synthesized
        self.shape = shape
        self.inputs = {key: np.broadcast_to(value, shape) for key, value in inputs.items()}
        values = dict(self.inputs)
        values.update({key: array.reshape(shape) for key, array in outputs.items()})
        values.setdefault("loss", np.full(shape, np.nan))
        self._values = values
        for key, array in values.items():
            setattr(self, key, _plain(array))
        width = max((len(message) for _, message in refused), default=1)
        errors = np.full(shape, "", dtype=f"<U{width}")
        for index, message in refused:
            errors.flat[index] = message
        self.errors = _plain(errors)
        self.refused = len(refused)

    @property
    def ok(self):
        """True where the engine accepted the point."""
        return np.asarray(self.errors) == ""

    def network(self, length, z0_ref=50.0):
        """The 2-port scikit-rf Network of a section ``length`` metres long
        at the result's frequencies, both ports referred to ``z0_ref`` ohms:
        the S-parameters ``pravelt touchstone`` writes for the same line."""
        from ._rf import section_network

        return section_network(self, length, z0_ref)

    def __repr__(self):
        what = "synthesis" if self.synthesized else "analysis"
        return f"<pravelt {self.kind} {what}, shape {self.shape}, {self.refused} refused>"


def _plain(array):
    """A 0-d array as a numpy scalar, any other array as it is."""
    return array[()] if np.ndim(array) == 0 else array
