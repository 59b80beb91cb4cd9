"""The field solver (`pravelt field`) against exact solutions.

Lines whose impedance has a closed exact form (conformal maps of
zero-thickness strips, and the image solutions of round wires), solved at
each accuracy: the true error of the impedance against the exact value and
the error the solver reports. Returns the section of docs/accuracy.md as
lines.
"""
import json
import math
import subprocess

ETA0 = 1.25663706212e-6 * 299792458.0
ACCURACIES = ("fast", "normal", "fine")
GOALS = {"fast": 0.3, "normal": 0.05, "fine": 0.002}  # per cent


def elliptic_k(k):
    """K(k), the complete elliptic integral of the first kind, by the AGM."""
    a, b = 1.0, math.sqrt(1 - k * k)
    while abs(a - b) > 1e-15 * a:
        a, b = (a + b) / 2, math.sqrt(a * b)
    return math.pi / (2 * a)


def elliptic_ratio(k):
    return elliptic_k(k) / elliptic_k(math.sqrt(1 - k * k))


def stripline(w, b, er):
    k = 1 / math.cosh(math.pi * w / (2 * b))
    return ETA0 / 4 / math.sqrt(er) * elliptic_ratio(k)


def coupled_stripline(w, s, b, er):
    a = math.tanh(math.pi * w / (2 * b))
    c = math.tanh(math.pi * (w + s) / (2 * b))
    scale = ETA0 / 4 / math.sqrt(er)
    return scale / elliptic_ratio(a / c), scale / elliptic_ratio(a * c)


def cpw(w, g, er):
    return ETA0 / 4 / math.sqrt((er + 1) / 2) / elliptic_ratio(w / (w + 2 * g))


def finite_ground_cpw_in_air(w, g, wg):
    a, b = w / 2, w / 2 + g
    c = b + wg
    k = a / b * math.sqrt((1 - b * b / (c * c)) / (1 - a * a / (c * c)))
    return ETA0 / 4 / elliptic_ratio(k)


def mm(value):
    return f"{value * 1e3:g}mm"


def cases():
    """(name, pravelt arguments, {JSON key: exact impedance})."""
    rows = []
    for w, b, er in [(0.2e-3, 1e-3, 1), (1e-3, 1e-3, 2.2), (3e-3, 0.5e-3, 10.2)]:
        rows.append((f"Stripline, zero thickness, W/b {w / b:g}, er {er:g}",
                     ["stripline", "--width", mm(w), "--height", mm(b), "--thickness", "0",
                      "--er", f"{er:g}"], {"z0": stripline(w, b, er)}))
    for w, s, b, er in [(0.5e-3, 0.2e-3, 1e-3, 3.5), (1e-3, 1e-3, 1e-3, 1)]:
        odd, even = coupled_stripline(w, s, b, er)
        rows.append((f"Edge-coupled stripline, W/b {w / b:g}, S/b {s / b:g}, er {er:g}",
                     ["diff-stripline", "--width", mm(w), "--spacing", mm(s), "--height", mm(b),
                      "--thickness", "0", "--er", f"{er:g}"], {"zodd": odd, "zeven": even}))
    for w, g, er in [(0.5e-3, 0.1e-3, 9.8), (0.2e-3, 0.3e-3, 4)]:
        far = 1000 * (w + 2 * g)
        rows.append((f"CPW, zero thickness, k {w / (w + 2 * g):.3g}, er {er:g}, substrate and "
                     "grounds 1000 slots wide",
                     ["cpw", "--width", mm(w), "--gap", mm(g), "--height", mm(far), "--thickness",
                      "0", "--ground-width", mm(far), "--er", f"{er:g}"], {"z0": cpw(w, g, er)}))
    rows.append(("CPW in air without a plane, W = G = side grounds = 0.1 mm",
                 ["cpw", "--width", "0.1mm", "--gap", "0.1mm", "--height", "0.1mm", "--thickness",
                  "0", "--ground-width", "0.1mm", "--er", "1"],
                 {"z0": finite_ground_cpw_in_air(0.1e-3, 0.1e-3, 0.1e-3)}))
    for d, h, er in [(0.5e-3, 1e-3, 1), (0.2e-3, 0.15e-3, 2.2)]:
        exact = ETA0 / (2 * math.pi * math.sqrt(er)) * math.acosh(2 * h / d)
        rows.append((f"Round wire over a plane, h/a {2 * h / d:g}, er {er:g}",
                     ["wire", "--diameter", mm(d), "--height", mm(h), "--er", f"{er:g}"],
                     {"z0": exact}))
    for d, outer, er in [(0.5e-3, 1.15e-3, 1), (0.3e-3, 3e-3, 2.1)]:
        exact = ETA0 / (2 * math.pi * math.sqrt(er)) * math.log(outer / d)
        rows.append((f"Coaxial line, b/a {outer / d:g}, er {er:g}",
                     ["coax", "--diameter", mm(d), "--outer-diameter", mm(outer), "--er",
                      f"{er:g}"], {"z0": exact}))
    for d, s, er in [(0.5e-3, 0.5e-3, 12.9), (0.2e-3, 0.1e-3, 1), (0.3e-3, 0.9e-3, 2.2)]:
        exact = ETA0 / (math.pi * math.sqrt(er)) * math.acosh((s + d) / d)
        rows.append((f"Twin wires, D/d {(s + d) / d:g}, er {er:g}",
                     ["twin-wire", "--diameter", mm(d), "--spacing", mm(s), "--er", f"{er:g}"],
                     {"z0": exact}))
    return rows


def measure(pravelt):
    """One row per case and impedance: the exact value, and per accuracy the
    true and the reported relative error and the solve time."""
    rows = []
    for name, arguments, exact in cases():
        results = {}
        for accuracy in ACCURACIES:
            command = [pravelt, "field", *arguments, "--accuracy", accuracy, "--json"]
            done = subprocess.run(command, capture_output=True, text=True, check=True)
            results[accuracy] = json.loads(done.stdout)
        for key, value in exact.items():
            label = name if len(exact) == 1 else f"{name}, {key.removeprefix('z')} mode"
            row = {"name": label, "exact": value}
            for accuracy in ACCURACIES:
                r = results[accuracy]
                row[accuracy] = (abs(r[key] / value - 1), r["error"], r["seconds"])
            rows.append(row)
    return rows


def percent(value):
    return f"{100 * value:.4f} %"


def section(rows):
    lines = [
        "## The field solver against exact solutions",
        "",
        "`pravelt field` at each accuracy on lines whose impedance is known",
        "exactly: zero-thickness strips by conformal mapping (the CPW's map has an",
        "infinitely thick substrate and infinitely wide grounds, which the",
        "section approximates by 1000 slot widths), round wires by their images.",
        "Each cell gives the true error of Z0 against the exact value and, in",
        "brackets, the error the solver reports; the goal of each accuracy is",
        "its largest true error, and the reported error is never below the true",
        "one. The fine time is the solve's wall-clock time in one run of the",
        "command.",
        "",
        "| Line | exact Z0 | fast | normal | fine | fine time |",
        "|---|---|---|---|---|---|",
    ]
    for row in rows:
        cells = [f"{percent(row[a][0])} ({percent(row[a][1])})" for a in ACCURACIES]
        lines.append(f"| {row['name']} | {row['exact']:.4f} ohm | " + " | ".join(cells) +
                     f" | {row['fine'][2] * 1e3:.0f} ms |")
    worst = [max(row[a][0] for row in rows) for a in ACCURACIES]
    least = [min(row[a][1] / row[a][0] for row in rows if row[a][0] > 0) for a in ACCURACIES]
    lines.append("| **worst true error** | | " +
                 " | ".join(f"**{percent(w)}**" for w in worst) + " | |")
    lines.append("| goal | | " + " | ".join(f"{GOALS[a]:g} %" for a in ACCURACIES) + " | |")
    lines.append("| least reported / true | | " + " | ".join(f"{q:.2f}" for q in least) + " | |")
    lines.append("")
    return lines
