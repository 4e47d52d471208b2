package org.tumblenest.app;

import android.app.Activity;
import org.tumblenest.host.core.AdProvider;
import org.tumblenest.host.core.HostLog;
import org.tumblenest.host.core.LoggingAdProvider;

/**
 * The one place where a build plugs in its ad provider: banner, interstitial and the more-games page.
 * The provider's IDs are settings (Gradle properties adAppId, adBannerUnitId, adInterstitialUnitId,
 * which become the string resources below and the manifest's adAppId placeholder), never code.
 */
final class AdSetup {
  private AdSetup() {}

  static AdProvider create(Activity activity, HostLog log) {
    final String bannerUnit = activity.getString(R.string.ad_banner_unit_id);
    final String interstitialUnit = activity.getString(R.string.ad_interstitial_unit_id);
    // AD PROVIDER: return the provider's AdProvider here, built on `activity` with the two unit IDs.
    // Its calls come on the game's thread: the banner's and the interstitial's views belong on the
    // UI thread (activity.runOnUiThread). Add its Gradle dependency in app/build.gradle and, if it
    // needs them, INTERNET and its meta-data in the manifest, at the places marked there.
    if (!bannerUnit.isEmpty() || !interstitialUnit.isEmpty()) {
      log.line("ad unit IDs are set, but this build has no ad provider: ads are only logged");
    }
    return new LoggingAdProvider(log);
  }
}
