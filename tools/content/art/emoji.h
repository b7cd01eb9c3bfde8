#pragma once

#include <pugixml.hpp>

/// Turns <emoji char x y size> into plain SVG with the glyph embedded, since rsvg-convert draws no colour glyphs.
/// Any other attribute, such as "transform", is kept. Thread-safe. Throws `std::invalid_argument`.
void EmbedEmoji(pugi::xml_node emoji);
