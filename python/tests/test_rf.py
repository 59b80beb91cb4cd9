"""The lines in scikit-rf: a section's Network is the Touchstone file of
`pravelt touchstone`, and a medium's line is the same section."""

import numpy as np
import pytest

import pravelt
from cli_args import options

skrf = pytest.importorskip("skrf")

SECTIONS = [
    ("stripline", dict(width=0.5e-3, height=1.6e-3, thickness=35e-6, er=3.5, tand=0.004,
                       cond=5.8e7, roughness=1e-6), 0.03, 50.0),
    ("microstrip", dict(width=0.3e-3, height=0.2e-3, thickness=35e-6, er=4.3, tand=0.02),
     0.025, 75.0),
    ("gcpw", dict(width=0.3e-3, gap=0.1e-3, height=0.5e-3, thickness=18e-6, er=4.3), 0.01, 50.0),
]


@pytest.mark.parametrize("kind, inputs, length, reference", SECTIONS)
def test_network_equals_the_touchstone_file(cli, tmp_path, kind, inputs, length, reference):
    path = tmp_path / "section.s2p"
    cli("touchstone", kind, *options(inputs), "--length", f"{length!r}m", "--from", "1GHz",
        "--to", "20GHz", "--points", "7", "--log", "--reference", repr(reference), "-o",
        str(path))
    written = skrf.Network(str(path))
    result = pravelt.analyze(kind, freq=written.f, **inputs)
    network = result.network(length, z0_ref=reference)
    assert isinstance(network, skrf.Network) and network.nports == 2
    np.testing.assert_array_equal(network.f, written.f)
    np.testing.assert_array_equal(network.s, written.s)
    np.testing.assert_array_equal(network.z0, written.z0)


def test_network_of_a_refused_frequency_raises_model_error():
    result = pravelt.analyze("microstrip", width=1.1e-3, height=0.6e-3,
                             freq=np.linspace(10e9, 100e9, 10))
    with pytest.raises(pravelt.ModelError, match=r"at 8e\+10 Hz: Frequency is too high"):
        result.network(0.05)


def test_network_needs_one_point_per_frequency():
    result = pravelt.analyze("microstrip", width=np.ones((2, 1)) * 1e-4, freq=[1e9, 2e9, 3e9])
    with pytest.raises(ValueError, match="one point per frequency"):
        result.network(0.01)


def test_media_line_is_the_section_and_cascades():
    """The medium's lines are referred to the line's own impedance; joined to
    50 ohm ports (zero-length 50 ohm lines) they give the section referred
    to 50 ohms, whole or cascaded from two halves."""
    frequency = skrf.Frequency(1, 10, 10, "ghz")
    inputs = dict(width=0.3e-3, height=0.2e-3, thickness=35e-6, er=4.3, tand=0.02)
    medium = pravelt.media("microstrip", frequency, **inputs)
    assert isinstance(medium, skrf.media.DefinedGammaZ0)
    section = pravelt.analyze("microstrip", freq=frequency.f, **inputs).network(0.02, 50.0)
    port = skrf.media.DefinedGammaZ0(frequency, z0=50.0, Z0=50.0).line(0, "m")
    whole = port ** medium.line(0.02, "m") ** port
    np.testing.assert_allclose(whole.s, section.s, rtol=0, atol=1e-12)
    halves = port ** medium.line(0.01, "m") ** medium.line(0.01, "m") ** port
    np.testing.assert_allclose(halves.s, section.s, rtol=0, atol=1e-12)
    with pytest.raises(TypeError, match="leave out freq"):
        pravelt.media("microstrip", frequency, freq=1e9)
