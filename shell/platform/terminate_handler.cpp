// What runs when something is thrown and never caught (only the standard
// library throws, on exhausted memory): the program ends at once. The
// library's default handler would first print the exception's demangled
// type to a console a windowed program does not have, and its demangler
// alone is a tenth of Velmora.exe.
#include <cstdlib>

namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx
