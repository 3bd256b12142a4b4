#pragma once

namespace stayvex {

class Navigator;

// Tells the navigator how to build each form of the program.
void defineForms(Navigator& navigator);

} // namespace stayvex
