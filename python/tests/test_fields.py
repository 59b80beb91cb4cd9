"""The field solver from Python: the numbers of `pravelt field --json`, the
stack-ups as files and as dicts, synthesis, and refusals."""

import json
import os
import subprocess

import numpy as np
import pytest

import pravelt
from cli_args import options

LINE_KEYS = ("z0", "eeff", "error", "cells")
PAIR_KEYS = ("zodd", "zeven", "zdiff", "zcomm", "eeff_odd", "eeff_even")


def assert_same_solution(result, expected):
    for key in LINE_KEYS + (PAIR_KEYS if "zdiff" in expected else ()):
        assert getattr(result, key) == pytest.approx(expected[key], rel=1e-12), key
    # The command line shows the first conductor's entries of the matrices.
    for key in ("c", "c0", "l", "g"):
        assert getattr(result, key)[0, 0] == pytest.approx(expected[key], rel=1e-12), key


@pytest.mark.parametrize("kind, accuracy, dims", [
    ("gcpw", "normal", dict(width=0.3e-3, gap=0.1e-3, height=0.5e-3, thickness=18e-6, er=4.3,
                            tand=0.02, freq=5e9)),
    ("stripline", "fast", dict(width=0.2e-3, height=0.5e-3, height_above=0.1e-3)),
    ("diff-coated-microstrip", "fast", dict(width=0.15e-3, spacing=0.2e-3, height=0.1e-3,
                                            mask_thickness=20e-6, er=3.8)),
])
def test_field_equals_the_command_line(cli_json, kind, accuracy, dims):
    expected = cli_json("field", kind, "--accuracy", accuracy, *options(dims))
    result = pravelt.field(kind, accuracy, **dims)
    assert_same_solution(result, expected)
    size = 2 if kind.startswith("diff-") else 1
    for key in ("c", "c0", "l", "g"):
        matrix = getattr(result, key)
        assert matrix.shape == (size, size)
        np.testing.assert_array_equal(matrix, matrix.T)


def test_stackup_as_file_and_as_dict(cli_json, stackups):
    path = os.path.join(stackups, "asymmetric-diff-stripline.json")
    expected = cli_json("field", "--stackup", path, "--accuracy", "fast", "--freq", "2GHz")
    from_file = pravelt.field(stackup=path, accuracy="fast", freq=2e9)
    assert_same_solution(from_file, expected)
    with open(path, encoding="utf-8") as file:
        from_dict = pravelt.field(stackup=json.load(file), accuracy="fast", freq=2e9)
    assert from_dict.as_dict().keys() == from_file.as_dict().keys()
    for key, value in from_file.as_dict().items():
        if key != "seconds":
            np.testing.assert_array_equal(getattr(from_dict, key), value)


def test_refusals_raise_geometry_error_with_the_solver_message():
    program = os.environ.get("PRAVELT_CLI")
    with pytest.raises(pravelt.GeometryError, match="puts the strip outside") as raised:
        pravelt.field("stripline", height_above=1.0)
    assert isinstance(raised.value, ValueError)
    if program:
        shown = subprocess.run([program, "field", "stripline", "--height-above", "1m"],
                               capture_output=True, text=True).stderr
        assert shown == f"pravelt: {raised.value}\n"
    with pytest.raises(pravelt.GeometryError, match="no quasi-static"):
        pravelt.field("slotline")
    with pytest.raises(pravelt.GeometryError, match="er must be at least 1"):
        pravelt.field(stackup={"unit": "mm", "bottom_ground": True,
                               "layers": [{"thickness": 0.2, "er": 0.5}],
                               "conductors": [{"x": 0, "y": 0.2, "width": 0.1,
                                               "thickness": 0.02, "role": "signal"}]})


@pytest.mark.parametrize("kind, target, solve, dims", [
    ("microstrip", dict(z0=50.0), "width", dict(height=0.2e-3, er=4.3)),
    ("cpw", dict(z0=60.0), None, dict(width=0.3e-3, height=0.5e-3, er=4.3)),
    ("diff-stripline", dict(zdiff=95.0), "spacing", dict(width=0.1e-3, height=0.4e-3, er=3.7)),
])
def test_synthesis_finds_the_command_lines_dimension_and_meets_its_target(
        cli_json, kind, target, solve, dims):
    """The found dimension is the command line's, and solved again it gives
    the target within the solver's own error estimate."""
    found = pravelt.field(kind, "fast", solve=solve, **target, **dims)
    key = solve or ("gap" if kind == "cpw" else "width")
    (name, ohms), = target.items()
    expected = cli_json("field", kind, "--accuracy", "fast", "--" + name, repr(ohms),
                        *(["--solve", solve] if solve else []), *options(dims),
                        "--length-unit", "m")
    assert getattr(found, key) == pytest.approx(expected[key], rel=1e-12)
    assert found.solves == expected["solves"]
    assert found.as_dict()[key] == getattr(found, key)
    again = pravelt.field(kind, "fast", **{key: getattr(found, key)}, **dims)
    impedance = again.z0 if name == "z0" else again.zdiff
    assert abs(impedance / ohms - 1) < again.error


def test_a_target_out_of_reach_raises_geometry_error_with_the_searchs_message():
    with pytest.raises(pravelt.GeometryError, match="Z0 = 5000 ohm is out of reach"):
        pravelt.field("microstrip", "fast", z0=5000)


@pytest.mark.parametrize("call, error, message", [
    (lambda: pravelt.field("diff-microstrip", z0=50), ValueError, "is a pair; give its target"),
    (lambda: pravelt.field("microstrip", zdiff=100), ValueError, "is a single line"),
    (lambda: pravelt.field("microstrip", z0=50, zdiff=100), TypeError, "not both"),
    (lambda: pravelt.field("microstrip", solve="width"), TypeError, "needs a target"),
    (lambda: pravelt.field("microstrip", z0=50, solve="gap"), ValueError, "has no gap"),
    (lambda: pravelt.field("microstrip", z0=50, width=1e-4), ValueError, "leave it out"),
    (lambda: pravelt.field(stackup={}, z0=50), TypeError, "solved as it is"),
    (lambda: pravelt.field("waveguide"), ValueError, "unknown field kind"),
    (lambda: pravelt.field("microstrip", gap=1e-4), ValueError,
     "unexpected keyword argument 'gap'"),
    (lambda: pravelt.field("microstrip", colour=1), TypeError, "unexpected keyword argument"),
    (lambda: pravelt.field("microstrip", accuracy="best"), ValueError, "unknown accuracy"),
    (lambda: pravelt.field(), TypeError, "give a line kind or stackup="),
    (lambda: pravelt.field(stackup={"layers": 3}), ValueError, "layers"),
    (lambda: pravelt.field(stackup={}, width=1e-4), TypeError, "unexpected keyword"),
])
def test_bad_field_calls_are_named(call, error, message):
    with pytest.raises(error, match=message):
        call()


def single_line_s(z0, gamma, length, reference):
    """S of a uniform two-conductor line from its chain matrix."""
    a, b = np.cosh(gamma * length), z0 * np.sinh(gamma * length)
    c = np.sinh(gamma * length) / z0
    denominator = 2 * a + b / reference + c * reference
    s11 = (b / reference - c * reference) / denominator
    return s11, 2 / denominator


def test_network_of_one_conductor_is_its_line():
    """L, C and G of one strip make the line of Z0 = sqrt(Z / Y) and
    gamma = sqrt(Z Y), with G growing in proportion to frequency."""
    result = pravelt.field("microstrip", "fast", width=0.3e-3, height=0.2e-3, er=4.3, tand=0.02,
                           freq=2e9)
    freqs = np.array([0.5e9, 2e9, 8e9])
    network = result.network(0.03, z0_ref=75.0, frequency=freqs)
    assert network.nports == 2 and (network.z0 == 75.0).all()
    omega = 2 * np.pi * freqs
    series = 1j * omega * result.l[0, 0]
    shunt = result.g[0, 0] * freqs / 2e9 + 1j * omega * result.c[0, 0]
    s11, s21 = single_line_s(np.sqrt(series / shunt), np.sqrt(series * shunt), 0.03, 75.0)
    np.testing.assert_allclose(network.s[:, 0, 0], s11, rtol=0, atol=1e-10)
    np.testing.assert_allclose(network.s[:, 1, 0], s21, rtol=0, atol=1e-10)
    assert len(result.network(0.03)) == 1  # at the solution's own frequency


def test_network_of_a_pair_carries_its_odd_mode():
    """Driven differentially, a symmetric lossless pair is a line of Zodd and
    eeff_odd per conductor: the mixed-mode S_dd of ports 1, 2 to 3, 4."""
    pair = pravelt.field("diff-stripline", "fast", width=0.1e-3, spacing=0.15e-3, tand=0.0)
    freqs = np.array([1e9, 6e9])
    s = pair.network(0.02, frequency=freqs).s
    assert s.shape == (2, 4, 4)
    np.testing.assert_allclose(s, np.transpose(s, (0, 2, 1)), atol=1e-12)  # reciprocal
    s_dd11 = (s[:, 0, 0] - s[:, 0, 1] - s[:, 1, 0] + s[:, 1, 1]) / 2
    s_dd21 = (s[:, 2, 0] - s[:, 2, 1] - s[:, 3, 0] + s[:, 3, 1]) / 2
    gamma = 1j * 2 * np.pi * freqs * np.sqrt(pair.eeff_odd) / 299792458.0
    s11, s21 = single_line_s(pair.zodd, gamma, 0.02, 50.0)
    np.testing.assert_allclose(s_dd11, s11, atol=1e-6)
    np.testing.assert_allclose(s_dd21, s21, atol=1e-6)
