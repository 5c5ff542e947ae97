// The folder of the running executable, from which the data files are read.
#pragma once
#include <string>

// The folder with its trailing separator ('\\' on Windows, '/' elsewhere).
std::u16string programDirectory();
