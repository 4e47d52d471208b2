package org.tumblenest.app;

import android.os.Build;
import android.os.Bundle;
import android.util.Log;
import android.view.WindowManager;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import org.libsdl.app.SDLActivity;
import org.tumblenest.host.HostActions;
import org.tumblenest.host.IntentBrowser;
import org.tumblenest.host.MediaStoreGallery;
import org.tumblenest.host.StorageWritePermission;
import org.tumblenest.host.ToastNotice;
import org.tumblenest.host.core.HostLog;
import org.tumblenest.host.core.HostShell;
import org.tumblenest.host.core.StoragePermission;

/**
 * The app's one activity. SDL's activity loads the native libraries, makes the surface and runs
 * SDL_main of libtumblenest_jni.so on its own thread; this one gives the game its host shell first.
 */
public class TumblenestActivity extends SDLActivity {
  private static final String TAG = "Tumblenest";

  private HostShell shell;
  private ExecutorService worker;
  private StorageWritePermission storagePermission;

  // SDL first: our library links against it. The last one is the main library, with SDL_main.
  @Override
  protected String[] getLibraries() {
    return new String[] {"SDL2", "tumblenest_jni"};
  }

  @Override
  protected String getMainFunction() {
    return "SDL_main";
  }

  @Override
  protected void onCreate(Bundle savedInstanceState) {
    // Before SDL's onCreate: the library it loads may call the host as soon as the game starts.
    shell = createHostShell();
    HostActions.install(shell);
    super.onCreate(savedInstanceState);
    getWindow().addFlags(WindowManager.LayoutParams.FLAG_KEEP_SCREEN_ON);
  }

  @Override
  protected void onDestroy() {
    HostActions.uninstall(shell);
    // A save in progress finishes; nothing new is taken.
    worker.shutdown();
    super.onDestroy();
  }

  @Override
  public void onRequestPermissionsResult(int requestCode, String[] permissions, int[] grantResults) {
    if (!storagePermission.onRequestPermissionsResult(requestCode, grantResults)) {
      super.onRequestPermissionsResult(requestCode, permissions, grantResults);
    }
  }

  private HostShell createHostShell() {
    final HostLog log = line -> Log.i(TAG, line);
    worker = Executors.newSingleThreadExecutor(task -> new Thread(task, "tumblenest-host"));
    storagePermission = new StorageWritePermission(this);

    final HostShell.Services services = new HostShell.Services();
    services.ads = AdSetup.create(this, log);
    services.gallery = new MediaStoreGallery(this);
    services.browser = new IntentBrowser(this);
    services.alerts = HostActions::raiseAlert;
    services.notice = new ToastNotice(this, getString(R.string.photo_saved), getString(R.string.photo_not_saved));
    // From Android 10 the gallery takes new pictures without a permission.
    services.storagePermission =
        Build.VERSION.SDK_INT >= Build.VERSION_CODES.Q ? StoragePermission.NOT_NEEDED : storagePermission;
    services.worker = worker;
    services.log = log;
    // The engine's writable folder on the device (SDL_AndroidGetInternalStoragePath), where photos are written.
    services.photoFolder = getFilesDir();
    services.policyUrl = getString(R.string.policy_url);
    return new HostShell(services);
  }
}
