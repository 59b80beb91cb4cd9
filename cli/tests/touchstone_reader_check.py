"""Reads files written by `pravelt touchstone` with scikit-rf and checks them
against the line's own numbers from `pravelt sweep`.

Usage: touchstone_reader_check.py PRAVELT SCRATCH_DIR
"""
import inspect
import json
import math
import os
import subprocess
import sys

import numpy as np
import skrf

PRAVELT, SCRATCH = sys.argv[1], sys.argv[2]
LENGTH_M = 0.05
FAILURES = []


def check(condition, what):
    if not condition:
        FAILURES.append(what)
        print("FAIL:", what)


def run(*args):
    done = subprocess.run([PRAVELT, *args], capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit(f"pravelt {' '.join(args)} failed ({done.returncode}): {done.stderr}")
    return done.stdout


def sweep(line, points):
    """z0, eeff, loss (dB/m) and electrical length (deg) at each frequency."""
    out = run("sweep", *line, "--length", f"{LENGTH_M}m", "--vary",
              f"freq=1GHz..{points}GHz:{points}", "--json", "--loss-unit", "dB/m",
              "--elength-unit", "deg")
    return [json.loads(row) for row in out.splitlines()]


def touchstone(name, line, points, reference, *extra):
    path = os.path.join(SCRATCH, name + ".s2p")
    run("touchstone", *line, "--length", f"{LENGTH_M}m", "--from", "1GHz", "--to",
        f"{points}GHz", "--points", str(points), "--reference", repr(reference), "-o", path,
        *extra)
    return skrf.Network(path)


def reader_line(freq, reference, z0, gamma):
    """scikit-rf's own line of impedance z0 between ports of the reference
    impedance (the media's arguments were renamed in later versions)."""
    parameters = inspect.signature(skrf.media.DefinedGammaZ0.__init__).parameters
    if "z0_port" in parameters:
        media = skrf.media.DefinedGammaZ0(frequency=freq, z0_port=reference, z0=z0, gamma=gamma)
        return media.line(LENGTH_M, "m")
    media = skrf.media.DefinedGammaZ0(frequency=freq, z0=reference, gamma=gamma)
    return media.line(LENGTH_M, "m", z0=z0, embed=True)


def check_matched_stripline():
    """A stripline's impedance does not change with frequency: with the
    reference equal to it the section is matched at every frequency, so
    S11 = 0 and S21 = exp(-(alpha + j beta) l) exactly."""
    line = ["stripline", "--width", "0.5mm", "--height", "1.6mm", "--thickness", "35um",
            "--er", "3.5", "--tand", "0.004", "--cond", "5.8e7"]
    rows = sweep(line, 12)
    z0 = rows[0]["z0"]
    network = touchstone("stripline", line, 12, z0)
    check(network.nports == 2, "two ports")
    check(np.allclose(network.f, [row["freq"] * 1e9 for row in rows], rtol=1e-15),
          "frequencies read back")
    check(np.allclose(network.z0, z0, rtol=1e-15), "reference impedance read back")
    check(np.max(np.abs(network.s[:, 0, 0])) < 1e-12, "S11 = 0 at the line's own impedance")
    for k, row in enumerate(rows):
        s21 = network.s[k, 1, 0]
        loss_db = -20.0 * math.log10(abs(s21))
        check(math.isclose(loss_db, row["loss"] * LENGTH_M, rel_tol=1e-12),
              f"|S21| at {row['freq']} GHz: {loss_db} dB, line loss {row['loss'] * LENGTH_M} dB")
        # The phase lags by the electrical length (modulo a turn); the window's
        # propagation constant and the file's differ by about 1.5e-6.
        lag = (-math.degrees(np.angle(s21))) % 360.0
        expected = row["elength"] % 360.0
        difference = (lag - expected + 180.0) % 360.0 - 180.0
        check(abs(difference) < 2e-6 * row["elength"] + 1e-9,
              f"S21 phase at {row['freq']} GHz: lag {lag} deg, electrical length {expected} deg")
    check(np.allclose(network.s[:, 0, 1], network.s[:, 1, 0], rtol=0, atol=0), "S12 = S21")


def check_microstrip_against_reader_line_model():
    """A dispersive microstrip, rough conductor: the file equals the line
    that scikit-rf builds from the same Z0, eeff and loss, and S11 = 0 at the
    frequency where Z0 equals the reference."""
    line = ["microstrip", "--width", "1.1mm", "--height", "0.6mm", "--thickness", "35um",
            "--er", "4.3", "--tand", "0.02", "--cond", "5.8e7"]
    roughness = ["--roughness", "1.5um", "--roughness-model", "groiss"]
    out = run("sweep", *line, *roughness, "--length", f"{LENGTH_M}m", "--vary",
              "freq=1GHz..10GHz:10", "--json", "--loss-unit", "dB/m")
    rows = [json.loads(row) for row in out.splitlines()]
    smooth = sweep(line, 10)
    check(all(r["loss"] > s["loss"] for r, s in zip(rows, smooth)), "roughness adds loss")
    reference = rows[4]["z0"]  # at 5 GHz
    network = touchstone("microstrip", line, 10, reference, *roughness)
    check(abs(network.s[4, 0, 0]) < 1e-12, "S11 = 0 where Z0 equals the reference")
    check(abs(network.s[0, 0, 0]) > 1e-4, "S11 = 0 only where Z0 equals the reference")

    c0 = 299792458.0
    freq = network.frequency
    alpha = np.array([r["loss"] for r in rows]) / (20.0 * math.log10(math.e))
    beta = 2 * math.pi * freq.f * np.sqrt([r["eeff"] for r in rows]) / c0
    z0 = np.array([r["z0"] for r in rows], dtype=complex)
    expected = reader_line(freq, reference, z0, alpha + 1j * beta)
    check(np.allclose(network.s, expected.s, rtol=1e-9, atol=1e-12),
          "S-parameters equal scikit-rf's own line: max difference "
          f"{np.max(np.abs(network.s - expected.s))}")


check_matched_stripline()
check_microstrip_against_reader_line_model()
if FAILURES:
    sys.exit(f"{len(FAILURES)} check(s) failed")
print("all Touchstone reader checks passed")
