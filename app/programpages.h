#pragma once

namespace lm {

class Pages;

// Registers every page kind of the program: the frame's pages, the catalogue's and the
// extra sections'. The program, its tests and its benchmark all start from here.
void registerProgramPages(Pages &pages);

} // namespace lm
