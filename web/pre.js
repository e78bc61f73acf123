// Runs inside the game's module before it starts: the player's stored progress lives in IndexedDB,
// mounted at /data. It is read in while main() reads the game's content, which does not touch /data (a
// fresh profile's database alone takes some 30 ms to open); main() starts the game once it is in
// (app/web_main.cpp): at once if the read is done (storedProgressRead), else when it is
// (whenStoredProgressRead).
Module.storedProgressRead = false;
Module.whenStoredProgressRead = null;
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  function read() {
    Module.storedProgressRead = true;
    if (Module.whenStoredProgressRead) callUserCallback(Module.whenStoredProgressRead);
  }
  FS.mkdir('/data');
  try {
    FS.mount(IDBFS, {}, '/data');
  } catch (e) {
    console.warn('Three Bars: the browser storage is not available (' + e + '); progress is kept until the page closes');
    read();
    return;
  }
  FS.syncfs(true, function (err) {
    if (err) console.warn('Three Bars: the stored progress could not be read (' + err + '); starting afresh');
    read();
  });
});

// Called after every saved write: copies /data to IndexedDB. A write during a sync is taken by the
// next sync, so the stored copy always ends at the last write. Before the stored progress is read in there
// is nothing of the game's to store, and copying the empty /data would wipe the stored copy (the page
// calls this when it is hidden, which may come that early).
(function () {
  var syncing = false, again = false;
  Module.threebarsSyncStorage = function () {
    if (!Module.storedProgressRead) return;
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.warn('Three Bars: progress could not be stored in the browser (' + err + ')');
      if (Module.onStorageSynced) Module.onStorageSynced(err);
      if (again) { again = false; Module.threebarsSyncStorage(); }
    });
  };
})();

// A browser that cannot compile the module (the page tells: canRun) is told it is too old (the page's
// onBrowserTooOld) instead of stopping with a compile error.
(function () {
  if (Module.canRun !== false) return;
  // The module's start waits for this instance forever; nothing else runs.
  Module.instantiateWasm = function () {
    if (Module.onBrowserTooOld) Module.onBrowserTooOld();
    return {};
  };
})();
