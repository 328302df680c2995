#pragma once

namespace tavrino::print {

// The publisher: its site name ends the link caption and both printed titles; the web host is
// where the link leads.
inline constexpr char kPublisherSiteName[] = "Quillory";
inline constexpr char kPublisherWebHost[] = "https://www.quillory.example/";

}  // namespace tavrino::print
