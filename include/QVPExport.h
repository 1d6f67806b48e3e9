#pragma once
// Marks a function as one of the library's exports.
#ifdef _WIN32
#define QVP_EXPORT __declspec(dllexport)
#else
#define QVP_EXPORT __attribute__((visibility("default")))
#endif
