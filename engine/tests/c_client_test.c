/* A plain C program calling the engine through its public header. */
#include <stdio.h>
#include <string.h>

#include "pravelt.h"

int main(void) {
  const char* first = NULL;
  const char* second = NULL;
  GETLASTMODELERROR(&first);
  GETLASTMODELERROR(&second);
  if (first == NULL || first != second || strcmp(first, "") != 0) {
    fprintf(stderr, "last-error text not empty at load or address not stable\n");
    return 1;
  }
  if (WEP(0) != 1) {
    fprintf(stderr, "WEP must return 1\n");
    return 1;
  }
  return 0;
}
