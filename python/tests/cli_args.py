"""The command line's arguments for a line given in SI units, each value
with its unit so that the program reads exactly the same double."""

UNITS = {"freq": "Hz", "cond": "S/m", "elength": "rad", "er": "", "tand": "", "z0": ""}
OUTPUT_UNITS = ["--length-unit", "m", "--freq-unit", "Hz", "--loss-unit", "dB/m",
                "--beta-unit", "rad/m", "--elength-unit", "rad"]


def options(values):
    """--key VALUE[unit] for every value; lengths in metres."""
    args = []
    for key, value in values.items():
        unit = "um" if key == "roughness" else UNITS.get(key, "m")
        scaled = value * 1e6 if key == "roughness" else value
        args += ["--" + key.replace("_", "-"), f"{scaled!r}{unit}"]
    return args
