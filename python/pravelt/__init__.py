"""Transmission-line models from Python.

``analyze`` and ``synthesize`` run the closed-form models of the pravelt
engine over numpy arrays of points, ``field`` solves a cross-section with the
2-D quasi-static field solver, and ``network`` (a method of the results) and
``media`` hand the lines to scikit-rf. Every value is in SI units: metres,
hertz, siemens per metre, ohms, radians; losses in dB per metre.
"""

from ._core import GeometryError
from ._fields import FieldResult, field, field_kinds
from ._lines import LineResult, ModelError, analyze, kinds, synthesize
from ._rf import media

__all__ = [
    "FieldResult",
    "GeometryError",
    "LineResult",
    "ModelError",
    "analyze",
    "field",
    "field_kinds",
    "kinds",
    "media",
    "synthesize",
]
