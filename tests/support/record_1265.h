// The first thirteen lines of the record of Hijri month starts in Iran:
// 1265 (354 days, one month observed on another day) and 1 Muharram 1266.
#pragma once

inline const char* const Record1265 =
    "1265/1 1848-11-28 # amirkabir\n"
    "1265/2 1848-12-28 # amirkabir\n"
    "1265/3 1849-01-26 # amirkabir\n"
    "1265/4 1849-02-25 # amirkabir\n"
    "1265/5 1849-03-26 # amirkabir\n"
    "1265/6 1849-04-25 # amirkabir\n"
    "1265/7 1849-05-24 # amirkabir\n"
    "*1265/8 1849-06-23 # amirkabir\n"
    "1265/9 1849-07-22 # amirkabir\n"
    "1265/10 1849-08-21 # amirkabir\n"
    "1265/11 1849-09-19 # amirkabir\n"
    "1265/12 1849-10-19 # amirkabir\n"
    "1266/1 1849-11-17 # amirkabir\n";
