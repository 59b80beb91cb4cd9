"""Closed-form analysis and synthesis over arrays: the engine's own numbers,
broadcasting, refused points, errors and threads."""

import ctypes
import threading

import numpy as np
import pytest

import pravelt
from cli_args import OUTPUT_UNITS, options

INCHES_PER_METRE = 39.37007874015748

# One line of each kind, with every input given; the last is refused.
ENGINE_CASES = [
    ("microstrip", dict(width=0.3e-3, height=0.2e-3, thickness=35e-6, er=4.3, tand=0.02,
                        cond=4.1e7, freq=2.4e9)),
    ("stripline", dict(width=0.5e-3, height=1.6e-3, thickness=35e-6, er=3.5, tand=0.004,
                       cond=5.8e7, freq=1e9)),
    ("cpw", dict(width=0.3e-3, gap=0.1e-3, height=1.5e-3, thickness=35e-6, er=4.3, tand=0.01,
                 cond=4.1e7, freq=5e9)),
    ("gcpw", dict(width=0.3e-3, gap=0.1e-3, height=0.5e-3, thickness=18e-6, er=4.3, tand=0.02,
                  cond=4.1e7, freq=5e9)),
    ("slotline", dict(gap=0.2e-3, height=0.635e-3, er=9.8, tand=0.0005, cond=4.1e7, freq=10e9)),
    ("microstrip", dict(width=1e-6, height=0.2e-3, thickness=35e-6, er=4.3, tand=0.02,
                        cond=4.1e7, freq=2.4e9)),
]


def engine_analysis(engine, kind, d):
    """z0, eeff and loss (dB/m) straight from the C interface, or its message."""
    double = ctypes.c_double
    loss, z0, eeff, fc, lambda_s = (double() for _ in range(5))
    outputs = [ctypes.byref(v) for v in (loss, z0, eeff)]
    inch = lambda metres: metres * INCHES_PER_METRE  # noqa: E731
    sigma = d["cond"] / INCHES_PER_METRE
    common = [d["er"], d["tand"], d["freq"], sigma]
    if kind == "slotline":
        code = engine.SLOT(double(d["gap"] / d["height"]), double(inch(d["height"])), double(0),
                           *map(double, common), *outputs, ctypes.byref(fc),
                           ctypes.byref(lambda_s))
    elif kind in ("cpw", "gcpw"):
        function = engine.CPW_M if kind == "cpw" else engine.CPWG_M
        code = function(ctypes.c_int16(1), double(d["width"] / d["height"]),
                        double(inch(d["gap"])), double(inch(d["height"])),
                        double(inch(d["thickness"])), *map(double, common), *outputs)
    else:
        function = engine.MSTRIP if kind == "microstrip" else engine.SSTRIP
        code = function(ctypes.c_int16(1), double(d["width"] / d["height"]),
                        double(inch(d["height"])), double(inch(d["thickness"])),
                        *map(double, common), *outputs)
    if code != 0:
        message = ctypes.c_char_p()
        engine.GETLASTMODELERROR(ctypes.byref(message))
        return message.value.decode()
    return z0.value, eeff.value, loss.value * INCHES_PER_METRE


@pytest.fixture(scope="module")
def engine(engine_path):
    library = ctypes.CDLL(engine_path)
    for name in ("MSTRIP", "SSTRIP", "CPW_M", "CPWG_M", "SLOT"):
        getattr(library, name).restype = ctypes.c_int16
    return library


@pytest.mark.parametrize("kind, inputs", ENGINE_CASES)
def test_analysis_gives_the_engine_numbers(engine, kind, inputs):
    expected = engine_analysis(engine, kind, inputs)
    if isinstance(expected, str):
        with pytest.raises(pravelt.ModelError, match=expected.replace("(", r"\(")
                           .replace(")", r"\)")):
            pravelt.analyze(kind, **inputs)
        return
    result = pravelt.analyze(kind, **inputs)
    z0, eeff, loss = expected
    assert result.z0 == pytest.approx(z0, rel=1e-12)
    assert result.eeff == pytest.approx(eeff, rel=1e-12)
    if kind in ("gcpw", "slotline"):
        assert np.isnan(result.loss)  # no loss model, as the command line shows it
    else:
        assert result.loss == pytest.approx(loss, rel=1e-12)
    # The calculator's phase constant is 360 degrees per wavelength with its
    # own rounding of c, a few parts in 10^7 from 299792458 m/s.
    beta = 2 * np.pi * inputs["freq"] * np.sqrt(eeff) / 299792458.0
    assert result.beta == pytest.approx(beta, rel=1e-6)
    assert result.errors == ""


def test_a_microstrip_table_gives_the_c_interface_bits(engine):
    """An array call over widths, thicknesses, substrates and frequencies
    that cross every limit of the microstrip model (refused points and the
    values at the limits included) gives, point by point, the C interface's
    impedance, effective dielectric constant and loss to the bit, or its
    message with NaN."""
    height = 0.2e-3
    widths = height * np.array([0.049, 0.05, 0.3, 1.0, 2.5, 19.9, 20.0, 21.0])
    thicknesses = np.array([0.0, 35e-6, 0.1e-3, 0.11e-3])
    ers = np.array([0.9, 1.0, 1.0001, 2.2, 4.3, 16.0, 16.5])
    freqs = np.concatenate([[0.0, 1.0], np.linspace(1e9, 70e9, 11), [70.1e9]])
    grid = dict(width=widths[:, None, None, None], thickness=thicknesses[None, :, None, None],
                er=ers[None, None, :, None], freq=freqs[None, None, None, :])
    line = dict(height=height, tand=0.002, cond=4.1e7)
    result = pravelt.analyze("microstrip", **grid, **line)
    assert result.z0.size > 3000 and 0 < result.refused < result.z0.size
    for index in np.ndindex(result.shape):
        point = {key: float(result.inputs[key][index]) for key in (*grid, *line)}
        expected = engine_analysis(engine, "microstrip", point)
        if isinstance(expected, str):
            assert result.errors[index] == expected
            assert np.isnan(result.z0[index]) and np.isnan(result.loss[index])
            continue
        assert result.errors[index] == ""
        assert (result.z0[index], result.eeff[index], result.loss[index]) == expected, point


@pytest.mark.parametrize("kind, mode, inputs", [
    ("microstrip", "analyze", dict(width=0.3e-3, height=0.2e-3, thickness=35e-6, er=4.3,
                                    tand=0.02, freq=2.4e9, length=25e-3, roughness=1e-6)),
    ("cpw", "analyze", dict(width=0.3e-3, gap=0.1e-3, height=1.5e-3, freq=3e9, length=0.01)),
    ("microstrip", "synthesize", dict(z0=50.0, elength=1.2, height=0.2e-3, er=4.3)),
    ("stripline", "synthesize", dict(z0=35.0, elength=0.5, height=1.6e-3, thickness=35e-6,
                                      er=4.3, freq=2.4e9, roughness=2e-6)),
    ("gcpw", "synthesize", dict(z0=50.0, elength=1.0, width=0.3e-3, height=0.5e-3, er=4.3)),
])
def test_results_equal_the_command_line(cli_json, kind, mode, inputs):
    """The command line's analyze and synthesize, roughness included, with
    every quantity the Python call leaves out at the same first-start value."""
    expected = cli_json(mode, kind, *options(inputs), *OUTPUT_UNITS)
    result = getattr(pravelt, mode)(kind, **inputs)
    for key in ("z0", "eeff", "loss", "beta", "elength", "length", "width", "gap"):
        if key in expected and expected[key] is not None:
            assert getattr(result, key) == pytest.approx(expected[key], rel=1e-12), key


def test_inputs_broadcast_like_numpy():
    widths = np.array([[0.1e-3], [0.2e-3], [0.4e-3]])
    freqs = np.array([1e9, 5e9, 10e9, 20e9])
    result = pravelt.analyze("microstrip", width=widths, height=0.2e-3, freq=freqs)
    assert result.z0.shape == result.errors.shape == result.inputs["freq"].shape == (3, 4)
    for i, j in [(0, 0), (1, 2), (2, 3)]:
        point = pravelt.analyze("microstrip", width=widths[i, 0], height=0.2e-3, freq=freqs[j])
        assert result.z0[i, j] == point.z0
        assert result.loss[i, j] == point.loss
        assert result.elength[i, j] == point.elength
    assert (np.diff(result.z0, axis=0) < 0).all()  # wider strips, lower impedance
    with pytest.raises(ValueError, match="broadcast"):
        pravelt.analyze("microstrip", width=np.ones(3) * 1e-4, freq=np.ones(4) * 1e9)


def test_refused_points_are_nan_with_the_engine_message():
    widths = np.array([1e-4, 1e-6, 2e-4, 1e-7])
    result = pravelt.analyze("microstrip", width=widths, height=1e-4, freq=1e9)
    refused = np.array([False, True, False, True])
    assert list(result.errors[refused]) == ["Width is too small (W/H < .05)"] * 2
    assert (result.errors[~refused] == "").all()
    assert result.refused == 2
    for key in ("z0", "eeff", "loss", "beta", "elength"):
        values = getattr(result, key)
        assert np.isnan(values[refused]).all() and np.isfinite(values[~refused]).all()
    synthesis = pravelt.synthesize("microstrip", z0=np.array([50.0, 500.0]), height=1e-4)
    assert synthesis.errors[0] == "" and synthesis.errors[1] != ""
    assert np.isnan(synthesis.width[1]) and np.isfinite(synthesis.width[0])


def test_a_refused_scalar_call_raises_model_error():
    with pytest.raises(pravelt.ModelError, match=r"Width is too small \(W/H < \.05\)") as raised:
        pravelt.analyze("microstrip", width=1e-6, height=1e-4)
    assert isinstance(raised.value, ValueError)
    # One point in an array is not a scalar call: no exception.
    assert pravelt.analyze("microstrip", width=[1e-6], height=1e-4).errors[0] != ""


@pytest.mark.parametrize("call, error, message", [
    (lambda: pravelt.analyze("coax"), ValueError, "unknown line kind \"coax\""),
    (lambda: pravelt.analyze("microstrip", colour=1), TypeError,
     "unexpected keyword argument 'colour'"),
    (lambda: pravelt.analyze("microstrip", gap=1e-4), ValueError, "microstrip has no gap"),
    (lambda: pravelt.analyze("microstrip", z0=50), ValueError, "z0 is a result of an analysis"),
    (lambda: pravelt.synthesize("microstrip", z0=50, width=1e-4), ValueError,
     "width is what synthesizing a microstrip finds"),
    (lambda: pravelt.analyze("microstrip", width="1mm"), TypeError, "width: expected a number"),
    (lambda: pravelt.analyze("microstrip", roughness=1e-6, roughness_model="sandy"), ValueError,
     "unknown roughness model"),
    (lambda: pravelt.analyze("microstrip", roughness_model="groiss"), ValueError,
     "give the RMS roughness"),
])
def test_bad_calls_are_named(call, error, message):
    with pytest.raises(error, match=message):
        call()


# Each refuses a 100 um microstrip on a 100 um substrate for its own reason.
REFUSALS = [dict(width=1e-7), dict(width=1e-2), dict(er=100.0), dict(thickness=1e-3)]


def thread_inputs(k, count):
    """Thread k's points: every third one refused, for the reason k % 4."""
    refused = np.arange(count) % 3 == k % 3
    inputs = dict(width=1e-4 * (1 + 0.1 * k), height=1e-4, er=4.3, thickness=1e-6,
                  freq=np.linspace(1e9, 20e9, count))
    for key, value in REFUSALS[k % 4].items():
        inputs[key] = np.where(refused, value, inputs[key])
    return inputs


def test_threads_calling_at_once_get_their_own_results():
    """With the engine's one last-error text shared by all threads, an
    unserialised call would mix up the threads' messages or values."""
    inputs = {k: thread_inputs(k, 20000) for k in range(8)}
    expected = {k: pravelt.analyze("microstrip", **inputs[k]) for k in range(8)}
    assert len({str(expected[k].errors[k % 3]) for k in range(8)}) == 4
    found = {k: [] for k in range(8)}

    def work(k):
        for _ in range(3):
            found[k].append(pravelt.analyze("microstrip", **inputs[k]))

    threads = [threading.Thread(target=work, args=(k,)) for k in range(8)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    for k in range(8):
        for result in found[k]:
            np.testing.assert_array_equal(result.z0, expected[k].z0)
            np.testing.assert_array_equal(result.errors, expected[k].errors)
