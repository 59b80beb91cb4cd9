/* Analyse a 100 um microstrip on a 100 um substrate, synthesize a 50 ohm
 * width, and show how a refused input is reported. Build with
 *   cc engine_example.c -lpravelt -o engine_example */
#include <stdio.h>

#include <pravelt.h>

#define INCHES_PER_METRE 39.37007874015748

int main(void) {
  const double h = 100e-6 * INCHES_PER_METRE;   /* substrate height, inches */
  const double t = 1e-6 * INCHES_PER_METRE;     /* strip thickness, inches */
  const double sigma = 4.1e7 * 0.0254;          /* conductivity, S/inch */
  const double er = 12.9, tand = 0.0005, f = 10e9;
  double loss, z0, eeff, u;
  const char* msg;

  /* Analysis: the width enters as the ratio W/H. */
  if (MSTRIP(1, 1.0, h, t, er, tand, f, sigma, &loss, &z0, &eeff) != 0) return 1;
  printf("W/H 1: z0 %.4f ohm, eeff %.4f, loss %.4f dB/m\n", z0, eeff,
         loss * INCHES_PER_METRE);

  /* Synthesis: the ratio W/H that gives 50 ohm. */
  if (MSTRIP_SYNTH(1, &u, h, t, er, tand, f, sigma, &loss, 50.0, &eeff, &msg) != 0) {
    fprintf(stderr, "%s\n", msg);
    return 1;
  }
  printf("50 ohm: W/H %.4f, W %.2f um\n", u, u * 100.0);

  /* A refused input: the return code says so, the last-error text says why. */
  if (MSTRIP(1, 0.01, h, t, er, tand, f, sigma, &loss, &z0, &eeff) != 1) return 1;
  GETLASTMODELERROR(&msg);
  printf("W/H 0.01 refused: %s\n", msg);
  return 0;
}
