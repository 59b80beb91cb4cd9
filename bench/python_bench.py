#!/usr/bin/env python3
"""Speed of the Python package pravelt against scikit-rf's microstrip model.

Times, on one thread, a microstrip analysis over a 1 000 000-point frequency
array (points per second), and the same analysis against scikit-rf's
MLine (Hammerstad-Jensen with Kirschning-Jansen dispersion) over one
100 000-point array in the same run, the repeats of both taken in turns.
Each figure is the median of several repeats of the process's CPU time,
which other programs sharing the machine do not inflate as they do the
wall-clock time. Run with the build tree's package on the path:

    PYTHONPATH=build/python /usr/bin/python3 bench/python_bench.py
"""

import statistics
import time
import warnings

import numpy as np

import pravelt

# A microstrip on FR-4, the line of the README's sweep.
LINE = dict(width=0.38e-3, height=0.2e-3, thickness=35e-6, er=4.3, tand=0.0005, cond=4.1e7)


def cpu_seconds(call):
    start = time.process_time()
    call()
    return time.process_time() - start


def median_seconds(calls, repeats):
    """The median CPU time of each call over `repeats` rounds. Each round
    runs every call once, so that a change in the load of the machine
    weighs on all of them alike."""
    seconds = [[] for _ in calls]
    for _ in range(repeats):
        for call, times in zip(calls, seconds):
            times.append(cpu_seconds(call))
    return [statistics.median(times) for times in seconds]


def pravelt_sweep(freq):
    return pravelt.analyze("microstrip", freq=freq, **LINE)


def mline_sweep(freq, dielectric):
    """scikit-rf's microstrip over `freq`: its impedance and propagation
    constant. `dielectric` is its substrate model: "djordjevicsvensson" (its
    default, er varying with frequency) or "frequencyinvariant" (er constant,
    like the engine's)."""
    import skrf
    from skrf.media import MLine

    frequency = skrf.Frequency.from_f(freq, unit="hz")
    line = MLine(frequency=frequency, w=LINE["width"], h=LINE["height"], t=LINE["thickness"],
                 ep_r=LINE["er"], tand=LINE["tand"], rho=1 / LINE["cond"], rough=0,
                 disp="kirschningjansen", diel=dielectric)
    return line.Z0, line.gamma


def main():
    warnings.simplefilter("ignore")  # scikit-rf's deprecation notices
    million = np.linspace(1e9, 20e9, 1_000_000)
    [seconds] = median_seconds([lambda: pravelt_sweep(million)], 7)
    print(f"pravelt.analyze, 1 000 000 points:   {seconds * 1e3:8.1f} ms  "
          f"{million.size / seconds / 1e6:6.2f} M points/s")

    hundred_k = million[::10]
    dielectrics = ("djordjevicsvensson", "frequencyinvariant")
    ours, *theirs = median_seconds(
        [lambda: pravelt_sweep(hundred_k)]
        + [lambda d=d: mline_sweep(hundred_k, d) for d in dielectrics], 7)
    print(f"pravelt.analyze, 100 000 points:     {ours * 1e3:8.1f} ms  "
          f"{hundred_k.size / ours / 1e6:6.2f} M points/s")
    for dielectric, their in zip(dielectrics, theirs):
        print(f"skrf MLine, {dielectric + ',':20} {their * 1e3:8.1f} ms  "
              f"{hundred_k.size / their / 1e6:6.2f} M points/s: pravelt is "
              f"{their / ours:.1f} times as fast")

if __name__ == "__main__":
    main()
