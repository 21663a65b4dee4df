#pragma once

namespace lm {

class Page;
class Pages;

// The comic episode chooser frmBd.
Page *createComicChooser(Pages &pages);

// Comic page frmbd1pN of episode 1, N from 1 to comicPageCount.
constexpr int comicPageCount = 5;
Page *createComicPage(Pages &pages, int number);

} // namespace lm
