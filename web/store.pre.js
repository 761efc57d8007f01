// The player's progress lives in the browser's own storage: the data folder is an IndexedDB-backed
// file system, read in before the game starts and written back shortly after every change (and
// when the page is hidden or closed), so progress survives reloads and closed tabs.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var dir = '/home/web_user/.local/share';
  FS.mkdirTree(dir);
  FS.mount(IDBFS, {}, dir);
  addRunDependency('fortress-store');
  FS.syncfs(true, function (err) {
    if (err) console.warn('fortress: the saved progress could not be read (' + err + '); starting fresh');
    removeRunDependency('fortress-store');
  });
  var syncing = false, again = false;
  function save() {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.warn('fortress: the progress could not be saved (' + err + ')');
      if (again) { again = false; save(); }
    });
  }
  Module.saveProgress = save;
  // the database file is small: writing back what changed once a second costs next to nothing
  setInterval(save, 1000);
  document.addEventListener('visibilitychange', function () { if (document.hidden) save(); });
  window.addEventListener('pagehide', save);
});
