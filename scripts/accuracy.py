"""Closed-form models against the field solver, from the program itself.

Runs `pravelt analyze --json` (the engine's closed forms) and `pravelt field
--json` (the 2-D field solver) on the same cross-sections across each model's
range of validity, and writes docs/accuracy.md with a table of the worst and
typical differences, a PNG plot per line type and the data as CSV.
"""

import argparse

import accuracy_exact
import accuracy_losses
import csv
import json
import math
import os
import statistics
import subprocess
import sys
from dataclasses import dataclass, field

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

# The closed forms are compared at their quasi-static limit: a frequency low
# enough for dispersion to vanish, and conductors good enough that the
# internal inductance the CPW model adds at low frequency vanishes too. The
# solver's conductors are perfect and its answer is static.
QUASI_STATIC = ["--freq", "100MHz", "--cond", "1e12S/m"]
ER_VALUES = [2.2, 4.3, 10.2]
# The smallest half-height of a plot's difference axis, per cent.
MIN_AXIS_PERCENT = 0.5


@dataclass
class Curve:
    family: str        # line type as pravelt names it
    label: str         # legend text
    metal: str         # "thin" or "thick"
    er: float
    x_name: str        # the swept ratio, as on the plot's x axis
    points: list = field(default_factory=list)  # (x, args for both programs)


def geometric(start, stop, count):
    ratio = (stop / start) ** (1 / (count - 1))
    return [start * ratio**i for i in range(count)]


def um(value):
    return f"{value:.6g}um"


def microstrip_curves(count):
    height = 200.0  # um
    curves = []
    for metal, t_over_h in (("thin", 0.0), ("thick", 0.1)):
        for er in ER_VALUES:
            curve = Curve("microstrip", f"er {er}, T/H {t_over_h}", metal, er, "W/H")
            for u in geometric(0.05, 20, 16):
                curve.points.append((u, ["--width", um(u * height), "--height", um(height),
                                         "--thickness", um(t_over_h * height), "--er", str(er)]))
            curves.append(curve)
    return curves


def stripline_curves(count):
    # The stripline's eeff is er and its Z0 scales with 1/sqrt(er) in both
    # the model and the solver, so one er shows all.
    height = 1000.0
    curves = []
    for metal, t_over_h in (("thin", 0.0), ("thick", 0.02), ("thick", 0.1)):
        curve = Curve("stripline", f"er 4.3, T/H {t_over_h}", metal, 4.3, "W/H")
        for u in geometric(0.1, 10, 14):
            curve.points.append((u, ["--width", um(u * height), "--height", um(height),
                                     "--thickness", um(t_over_h * height), "--er", "4.3"]))
        curves.append(curve)
    return curves


def coplanar_curves(family, count):
    # A slot structure W + 2G of 500 um, the aspect k = W / (W + 2G) swept,
    # on a substrate of 2.5 times that (the CPW model asks for at least 2,
    # the grounded one for at least five gaps).
    outer = 500.0
    height = 1250.0
    curves = []
    for metal, thickness in (("thin", 1.0), ("thick", 10.0)):
        for er in ER_VALUES:
            curve = Curve(family, f"er {er}, T {thickness:g} um", metal, er, "W/(W+2G)")
            for k in geometric(0.1, 0.9, 12):
                width = k * outer
                gap = (outer - width) / 2
                curve.points.append((k, ["--width", um(width), "--gap", um(gap),
                                         "--height", um(height), "--thickness", um(thickness),
                                         "--er", str(er)]))
            curves.append(curve)
    return curves


def run_json(command):
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        return None, result.stderr.strip().removeprefix("pravelt: ")
    return json.loads(result.stdout), None


def measure(pravelt, curves, accuracy):
    rows = []
    for curve in curves:
        for x, args in curve.points:
            closed, refusal = run_json([pravelt, "analyze", curve.family, *args, *QUASI_STATIC,
                                        "--json"])
            solved, failure = run_json([pravelt, "field", curve.family, *args,
                                        "--accuracy", accuracy, "--json"])
            if solved is None:
                print(f"{curve.family} {curve.label} x={x:.4g}: solver: {failure}", file=sys.stderr)
                continue
            row = {"family": curve.family, "curve": curve.label, "metal": curve.metal,
                   "er": curve.er, "x_name": curve.x_name, "x": x,
                   "z0_solver": solved["z0"], "eeff_solver": solved["eeff"],
                   "solver_error": solved["error"], "seconds": solved["seconds"],
                   "z0_closed": "", "eeff_closed": "", "dz0_percent": "", "deeff_percent": "",
                   "refusal": refusal or ""}
            if closed is not None:
                row["z0_closed"] = closed["z0"]
                row["eeff_closed"] = closed["eeff"]
                row["dz0_percent"] = 100 * (closed["z0"] / solved["z0"] - 1)
                row["deeff_percent"] = 100 * (closed["eeff"] / solved["eeff"] - 1)
            rows.append(row)
            print(f"{curve.family:10} {curve.label:22} {curve.x_name}={x:8.4g} "
                  f"dZ0 {row['dz0_percent'] if closed else refusal}", file=sys.stderr)
    return rows


TITLES = {"microstrip": "Microstrip", "stripline": "Stripline", "cpw": "CPW",
          "gcpw": "Grounded CPW"}


def plot(rows, family, path):
    mine = [r for r in rows if r["family"] == family and r["dz0_percent"] != ""]
    figure, (z_axis, e_axis) = plt.subplots(1, 2, figsize=(11, 4.2))
    labels = list(dict.fromkeys(r["curve"] for r in mine))
    er_values = sorted({r["er"] for r in mine})
    colours = plt.rcParams["axes.prop_cycle"].by_key()["color"]
    for index, label in enumerate(labels):
        points = [r for r in mine if r["curve"] == label]
        style = "-" if points[0]["metal"] == "thin" else "--"
        # One colour per er where several are shown, else one per curve.
        colour = colours[(er_values.index(points[0]["er"]) if len(er_values) > 1 else index)
                         % len(colours)]
        xs = [r["x"] for r in points]
        for axis, key in ((z_axis, "dz0_percent"), (e_axis, "deeff_percent")):
            axis.plot(xs, [r[key] for r in points], style, color=colour, marker=".", label=label)
    x_name = mine[0]["x_name"] if mine else ""
    for axis, key in ((z_axis, "dz0_percent"), (e_axis, "deeff_percent")):
        # A flat curve (stripline's eeff) shows as flat, not as round-off.
        if max(abs(r[key]) for r in mine) < MIN_AXIS_PERCENT:
            axis.set_ylim(-MIN_AXIS_PERCENT, MIN_AXIS_PERCENT)
    for axis, name in ((z_axis, "Z0"), (e_axis, "eeff")):
        axis.set_xscale("log")
        axis.axhline(0, color="black", linewidth=0.6)
        axis.set_xlabel(x_name)
        axis.set_ylabel(f"{name}: closed form - solver (%)")
        axis.grid(True, which="both", alpha=0.3)
    z_axis.legend(fontsize=7)
    figure.suptitle(f"{TITLES[family]}: closed form against the field solver "
                    "(solid thin metal, dashed thick)")
    figure.tight_layout()
    figure.savefig(path, dpi=90)
    plt.close(figure)


def summary(rows, family, metal):
    mine = [r for r in rows if r["family"] == family and r["metal"] == metal]
    compared = [r for r in mine if r["dz0_percent"] != ""]
    if not compared:
        return None
    worst = max(compared, key=lambda r: abs(r["dz0_percent"]))
    worst_e = max(compared, key=lambda r: abs(r["deeff_percent"]))
    return {
        "points": len(compared),
        "refused": len(mine) - len(compared),
        "z0_typical": statistics.median(abs(r["dz0_percent"]) for r in compared),
        "z0_worst": worst["dz0_percent"],
        "z0_worst_at": f"{worst['x_name']} {worst['x']:.3g}, {worst['curve']}",
        "eeff_typical": statistics.median(abs(r["deeff_percent"]) for r in compared),
        "eeff_worst": worst_e["deeff_percent"],
        "solver_error": 100 * max(r["solver_error"] for r in compared),
    }


def write_markdown(rows, accuracy, path, solver_lines=()):
    lines = [
        "# Accuracy of the closed-form models and of the field solver",
        "",
        "<!-- Generated by scripts/accuracy.sh from the program itself; do not edit. -->",
        "",
        "Each closed-form model of the calculator (`pravelt analyze`) against the",
        "program's 2-D field solver (`pravelt field`, accuracy "
        f"`{accuracy}`) on the same cross-sections,",
        "across the model's range of validity. The closed forms are taken at their",
        "quasi-static limit (100 MHz, conductivity 1e12 S/m), since the solver's",
        "answer is static and its conductors are perfect: at working frequencies the",
        "microstrip and CPW models add dispersion, and the CPW model the conductor's",
        "internal inductance, which the solver leaves out. Differences are",
        "`closed form / solver - 1` in per cent; the solver's own estimate of its",
        "error is listed beside them. Points the model refuses are left out (the",
        "solver still answers them; see the CSV).",
        "",
        "| Line type | Metal | Points (refused) | Z0 typical | Z0 worst | at | eeff typical | eeff worst | Solver error (max) |",
        "|---|---|---|---|---|---|---|---|---|",
    ]
    for family in TITLES:
        for metal in ("thin", "thick"):
            s = summary(rows, family, metal)
            if s is None:
                continue
            lines.append(
                f"| {TITLES[family]} | {metal} | {s['points']} ({s['refused']}) | "
                f"{s['z0_typical']:.2f} % | {s['z0_worst']:+.2f} % | {s['z0_worst_at']} | "
                f"{s['eeff_typical']:.2f} % | {s['eeff_worst']:+.2f} % | "
                f"{s['solver_error']:.2f} % |")
    lines += [
        "",
        "\"Typical\" is the median of the absolute differences, \"worst\" the largest",
        "with its sign. Thin metal is zero thickness for microstrip and stripline",
        "and 1 um for the coplanar lines (whose model needs a thickness); thick metal",
        "is T/H = 0.02 and 0.1 for stripline, T/H = 0.1 for microstrip and 10 um on",
        "a 500 um slot structure for the coplanar lines.",
        "",
        "## Cross-sections",
        "",
        "- Microstrip: substrate 200 um, W/H 0.05 to 20, er 2.2, 4.3 and 10.2.",
        "- Stripline: planes 1 mm apart (plus T, as in the model), W/H 0.1 to 10, er 4.3",
        "  (the model's eeff is er and its Z0 scales with 1/sqrt(er), as the solver's).",
        "- CPW: W + 2G = 500 um on a 1.25 mm substrate without ground plane,",
        "  W/(W+2G) 0.1 to 0.9, er 2.2, 4.3 and 10.2.",
        "- Grounded CPW: the same over a ground plane.",
        "",
        "## When to trust which number",
        "",
        "Where the difference is within the solver's error estimate the two agree and",
        "either number can be used. Where the plots leave the band of a few tenths of",
        "a per cent, the model's fit is the limit and the Field Check window (Ctrl+F)",
        "gives the better number.",
        "",
    ]
    for family in TITLES:
        lines += [f"## {TITLES[family]}", "", f"![{TITLES[family]}](accuracy/{family}.png)", ""]
    lines += ["The data behind the plots: [accuracy/points.csv](accuracy/points.csv).", ""]
    lines += list(solver_lines)
    with open(path, "w") as out:
        out.write("\n".join(lines))


NUMERIC = ("er", "x", "z0_solver", "eeff_solver", "solver_error", "seconds", "z0_closed",
           "eeff_closed", "dz0_percent", "deeff_percent")


def read_points(path):
    with open(path, newline="") as source:
        rows = list(csv.DictReader(source))
    for row in rows:
        for key in NUMERIC:
            if row[key] != "":
                row[key] = float(row[key])
    return rows


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--pravelt", required=True)
    parser.add_argument("--out", required=True, help="the docs folder")
    parser.add_argument("--accuracy", default="normal", choices=["fast", "normal", "fine"])
    parser.add_argument("--replot", action="store_true",
                        help="redraw the plots and the page from the stored points, solving nothing")
    arguments = parser.parse_args()

    folder = os.path.join(arguments.out, "accuracy")
    points_path = os.path.join(folder, "points.csv")
    if arguments.replot:
        rows = read_points(points_path)
    else:
        curves = (microstrip_curves(16) + stripline_curves(14) + coplanar_curves("cpw", 12) +
                  coplanar_curves("gcpw", 12))
        rows = measure(arguments.pravelt, curves, arguments.accuracy)
        os.makedirs(folder, exist_ok=True)
        with open(points_path, "w", newline="") as out:
            writer = csv.DictWriter(out, fieldnames=list(rows[0].keys()))
            writer.writeheader()
            writer.writerows(rows)
    for family in TITLES:
        plot(rows, family, os.path.join(folder, f"{family}.png"))
    solver_lines = []
    if not arguments.replot:
        solver_lines = accuracy_exact.section(accuracy_exact.measure(arguments.pravelt))
        loss_rows = accuracy_losses.measure(arguments.pravelt, arguments.accuracy)
        plotted = accuracy_losses.plot(loss_rows, os.path.join(folder, "losses.png"))
        solver_lines += accuracy_losses.section(loss_rows, plotted)
    write_markdown(rows, arguments.accuracy, os.path.join(arguments.out, "accuracy.md"),
                   solver_lines)


if __name__ == "__main__":
    main()
