package org.tumblenest.host.core;

/** The ad provider of a build without one: every request is a log line, so the game runs as usual. */
public final class LoggingAdProvider implements AdProvider {
  private final HostLog log;

  public LoggingAdProvider(HostLog log) {
    this.log = log;
  }

  @Override
  public void showBanner() {
    log.line("no ad provider: the banner would be shown here");
  }

  @Override
  public void hideBanner() {
    log.line("no ad provider: the banner would be hidden here");
  }

  @Override
  public void loadInterstitial() {
    log.line("no ad provider: an interstitial would be loaded here");
  }

  @Override
  public void showInterstitial() {
    log.line("no ad provider: the interstitial would be shown here");
  }

  @Override
  public void showMoreGames() {
    log.line("no ad provider: more games would be offered here");
  }
}
