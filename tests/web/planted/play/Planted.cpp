// Planted for the platform check's own test: a gameplay file that asks for the browser.
#ifdef __EMSCRIPTEN__
int plantedWebOnly = 1;
#endif
