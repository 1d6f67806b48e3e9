// The C-locale conversions each platform gives; the null checks, the varargs
// form and atoi's saturation around them are shared.
#pragma once

#include "platform/time/qvtime.h"

double QvCStrToD(const char* text, char** end);
long QvCStrToL(const char* text, char** end, int base);
long long QvCStrToLL(const char* text, char** end, int base);
