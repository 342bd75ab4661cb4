#pragma once

class QString;
class WebPageFactory;

// The loader of the web-pages library, which lies beside the program.
namespace WebPages {

// The library's file name.
QString libraryFileName();
// The factory, loading the library on the first call; nullptr (with a
// warning) when the library is missing or broken.
WebPageFactory *factory();

} // namespace WebPages
