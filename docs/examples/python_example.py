"""A microstrip on FR-4 with the Python package pravelt: a frequency sweep
and its plot, a grid of widths and frequencies, a synthesis, the field
solver, and a stepped-impedance low-pass filter cascaded in scikit-rf.
Run as: python3 python_example.py [plot.png]"""
import sys

import numpy as np
import skrf

import pravelt

# A sweep: every value is in SI units (m, Hz, S/m, rad); results are arrays.
fr4 = dict(height=0.2e-3, thickness=35e-6, er=4.3, tand=0.02)
freq = np.linspace(1e9, 20e9, 201)
line = pravelt.analyze("microstrip", width=0.38e-3, freq=freq, **fr4)
print(f"Z0 {line.z0[0]:.2f} to {line.z0[-1]:.2f} ohm, eeff {line.eeff[0]:.3f} to "
      f"{line.eeff[-1]:.3f}, loss at 20 GHz {line.loss[-1]:.1f} dB/m")

# Inputs broadcast like numpy arrays: three widths by 201 frequencies. A point
# outside the model's range is NaN, with the engine's reason beside it.
widths = np.array([[5e-6], [0.1e-3], [1e-3]])
grid = pravelt.analyze("microstrip", width=widths, freq=freq, **fr4)
print(f"grid {grid.z0.shape}: {grid.refused} points refused: {grid.errors[0, 0]}")

if len(sys.argv) > 1:
    import matplotlib

    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    figure, (top, bottom) = plt.subplots(2, 1, sharex=True)
    for row, width in enumerate(widths[:, 0]):
        top.plot(freq / 1e9, grid.z0[row], label=f"W {width * 1e3:g} mm")
        bottom.plot(freq / 1e9, grid.loss[row])
    top.set_ylabel("Z0 (ohm)")
    top.legend()
    bottom.set_ylabel("loss (dB/m)")
    bottom.set_xlabel("frequency (GHz)")
    figure.savefig(sys.argv[1])

# Synthesis: the 50 ohm width and a quarter wave at 5 GHz.
quarter = pravelt.synthesize("microstrip", z0=50.0, elength=np.pi / 2, freq=5e9, **fr4)
print(f"50 ohm: width {quarter.width * 1e3:.4f} mm, quarter wave {quarter.length * 1e3:.3f} mm")

# The field solver on the same cross-section, and a coupled pair.
solved = pravelt.field("microstrip", width=quarter.width, **fr4)
pair = pravelt.field("diff-microstrip", width=0.15e-3, spacing=0.2e-3, **fr4)
print(f"field solver: {solved.z0:.2f} ohm (estimated error {solved.error:.2%}), "
      f"pair Zdiff {pair.zdiff:.1f} ohm, C matrix {pair.c.shape}")

# A stepped-impedance low-pass filter in scikit-rf: 50 ohm ports, high and
# low impedance sections of our lines, cascaded with **.
frequency = skrf.Frequency(0.5, 12, 116, "ghz")
high = pravelt.media("microstrip", frequency, width=0.1e-3, **fr4)
low = pravelt.media("microstrip", frequency, width=1.2e-3, **fr4)
port = skrf.media.DefinedGammaZ0(frequency, z0=50.0, Z0=50.0).line(0, "m")
low_pass = port ** high.line(2e-3, "m") ** low.line(3e-3, "m") ** high.line(2e-3, "m") ** port
for f_ghz in (1, 10):
    s21 = low_pass[f"{f_ghz}ghz"].s_db[0, 1, 0]
    print(f"low-pass |S21| at {f_ghz} GHz: {s21:.2f} dB")

# A section of the swept line as a Network, ready for write_touchstone.
section = line.network(25e-3)
print(f"25 mm section: {section.nports} ports, {len(section)} frequencies")
