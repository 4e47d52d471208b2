package org.tumblenest.host.core;

/**
 * The host's ad and more-games services. The game calls them from its own thread; an implementation
 * that touches views moves to the UI thread itself.
 */
public interface AdProvider {
  void showBanner();

  void hideBanner();

  void loadInterstitial();

  /** Shows the interstitial loaded last, if it has arrived; otherwise nothing. */
  void showInterstitial();

  void showMoreGames();
}
