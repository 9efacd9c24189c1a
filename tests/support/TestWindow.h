#pragma once
// The real window of the drawing and input checks: the desktop backend with a window of
// the given title, no vertical sync so that the checks run at full speed.
#include <cstdio>
#include <memory>
#include <string>

#include "platform/Backend.h"

// The backend with its window open, or nullptr with the reason on standard error.
inline std::unique_ptr<plat::Backend> openTestWindow(const std::string& title) {
    std::string error;
    std::unique_ptr<plat::Backend> backend = plat::createDesktopBackend(error);
    if (!backend) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return nullptr;
    }
    plat::WindowConfig cfg;
    cfg.title = title;
    cfg.vsync = 0;
    if (!backend->window().open(cfg, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return nullptr;
    }
    return backend;
}
