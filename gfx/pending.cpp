// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.
