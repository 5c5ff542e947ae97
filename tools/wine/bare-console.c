/* The floor of the tools' start benchmark: a console program that starts
   with the C library the tools use, writes one line and ends. */
#include <stdio.h>

int main(void) {
  puts("bare console");
  return 0;
}
