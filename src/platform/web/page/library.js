// Page functions SDL's browser port calls that emscripten only links for its
// own SDL port: pulled in through a function the back end calls once.
mergeInto(LibraryManager.library, {
  crease_link_sdl_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  crease_link_sdl_helpers: function () {},
});
