#pragma once
// The static layer of a frame: what was drawn so far this frame (the background and
// the board's cells and border) changes rarely. A renderer that can keeps it as a
// picture and copies that in while it stays the same; the picture is the same either
// way. Renderers that draw nothing (headless) ignore it.
namespace plat {

void markStaticLayer();

} // namespace plat
