// Page functions SDL's browser port calls that emscripten only links for its
// own SDL port: pulled in through a function the back end calls once.
mergeInto(LibraryManager.library, {
  crease_link_sdl_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  crease_link_sdl_helpers: function () {},
  // SDL hands its new audio context here. emscripten's own version starts it
  // at a touch's start, which browsers do not count as the player's consent
  // (only a touch's end, a click or a key): the page's sound keeper
  // (page/audio.js) starts it at those and pauses it while the tab is hidden.
  $autoResumeAudioContext: function (ctx) {
    if (Module.creaseKeepAudio) Module.creaseKeepAudio(ctx);
  },
  // emscripten warns the first time the page's thread waits for a lock. The
  // game's workers hold their locks for moments (a queue, a picture handed
  // over), so the page's thread never waits long: nothing to report.
  emscripten_check_blocking_allowed: function () {},
});
