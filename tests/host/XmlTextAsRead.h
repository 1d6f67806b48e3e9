// Whether a node's XML text comes back as the document wrote it. The Windows
// build's parser (MSXML, whitespace at its default) writes its own
// serialisation: element-only content laid out with CRLF and tabs, some
// characters as references. Tests compare such texts only where it holds.
#pragma once

#ifdef _WIN32
inline constexpr bool kXmlTextAsRead = false;
#else
inline constexpr bool kXmlTextAsRead = true;
#endif
