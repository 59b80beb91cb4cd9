"""Analyse a 100 um microstrip on a 100 um substrate with the engine through
ctypes, synthesize a 50 ohm width, and read the message of a refused input.
Run as: python3 engine_example.py [path/to/libpravelt.so]"""
import ctypes
import sys

INCHES_PER_METRE = 39.37007874015748

engine = ctypes.CDLL(sys.argv[1] if len(sys.argv) > 1 else "libpravelt.so.1")
c_double_p = ctypes.POINTER(ctypes.c_double)
c_char_pp = ctypes.POINTER(ctypes.c_char_p)
engine.MSTRIP.argtypes = [ctypes.c_int16] + [ctypes.c_double] * 7 + [c_double_p] * 3
engine.MSTRIP.restype = ctypes.c_int16
engine.MSTRIP_SYNTH.argtypes = ([ctypes.c_int16, c_double_p] + [ctypes.c_double] * 6 +
                                [c_double_p, ctypes.c_double, c_double_p, c_char_pp])
engine.MSTRIP_SYNTH.restype = ctypes.c_int16
engine.GETLASTMODELERROR.argtypes = [c_char_pp]
engine.GETLASTMODELERROR.restype = None

h = 100e-6 * INCHES_PER_METRE  # substrate height, inches
t = 1e-6 * INCHES_PER_METRE    # strip thickness, inches
sigma = 4.1e7 * 0.0254         # conductivity, S/inch
er, tand, f = 12.9, 0.0005, 10e9
loss, z0, eeff, u = (ctypes.c_double() for _ in range(4))
msg = ctypes.c_char_p()

code = engine.MSTRIP(1, 1.0, h, t, er, tand, f, sigma,
                     ctypes.byref(loss), ctypes.byref(z0), ctypes.byref(eeff))
assert code == 0
print(f"W/H 1: z0 {z0.value:.4f} ohm, eeff {eeff.value:.4f}, "
      f"loss {loss.value * INCHES_PER_METRE:.4f} dB/m")

code = engine.MSTRIP_SYNTH(1, ctypes.byref(u), h, t, er, tand, f, sigma, ctypes.byref(loss),
                           50.0, ctypes.byref(eeff), ctypes.byref(msg))
if code != 0:
    sys.exit(msg.value.decode())
print(f"50 ohm: W/H {u.value:.4f}, W {u.value * 100:.2f} um")

code = engine.MSTRIP(1, 0.01, h, t, er, tand, f, sigma,
                     ctypes.byref(loss), ctypes.byref(z0), ctypes.byref(eeff))
assert code == 1
engine.GETLASTMODELERROR(ctypes.byref(msg))
print(f"W/H 0.01 refused: {msg.value.decode()}")
