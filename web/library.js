// Parts of Emscripten's JavaScript library that SDL2's inline JavaScript calls (its audio resumes the
// sound on the first touch and calls back into the mixer) and web/pre.js calls (it starts the game once
// the stored progress is read); listed here so the link keeps them.
mergeInto(LibraryManager.library, {
  threebars_sdl_support__deps: ['$autoResumeAudioContext', '$dynCall', '$callUserCallback'],
  threebars_sdl_support: function () {},
});
