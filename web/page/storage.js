// The game's data folder (preferences, the save file) lives in the browser's IndexedDB.
// It is read in before the game starts; after each file the game replaces (written to a
// temporary name, then renamed over the old one) the folder is written back in one
// IndexedDB transaction, so what is kept is always a whole old file or a whole new one.
var cryptDataDir = '/crypt';

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir(cryptDataDir);
  FS.mount(IDBFS, {}, cryptDataDir);
  addRunDependency('crypt-data');
  FS.syncfs(true, function (error) {
    if (error) console.warn('Crypt: the saved settings could not be read from this browser (' + error + ')');
    removeRunDependency('crypt-data');
  });
});

// One write-back at a time: a write that comes while one is running is folded into a
// second one, which starts when the first is done and carries everything since.
var cryptSyncing = false;
var cryptSyncAgain = false;
Module['persistData'] = function () {
  if (cryptSyncing) {
    cryptSyncAgain = true;
    return;
  }
  cryptSyncing = true;
  FS.syncfs(false, function (error) {
    cryptSyncing = false;
    if (error) console.warn('Crypt: settings could not be kept in this browser (' + error + ')');
    if (cryptSyncAgain) {
      cryptSyncAgain = false;
      Module['persistData']();
    }
  });
};
