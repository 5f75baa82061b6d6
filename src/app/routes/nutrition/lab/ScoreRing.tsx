const RADIUS = 50;
const CIRCUMFERENCE = 2 * Math.PI * RADIUS;

/** The week's score as an arc from the top, full at 100 %. */
export function ScoreRing({ score, good }: { score: number; good: boolean }) {
  const filled = (Math.min(score, 100) / 100) * CIRCUMFERENCE;
  return (
    <div className="lab-ring" data-testid="lab-ring">
      <svg width="120" height="120" viewBox="0 0 120 120" aria-hidden="true">
        <circle cx="60" cy="60" r={RADIUS} fill="none" strokeWidth="10" className="lab-ring__track" />
        <circle
          cx="60"
          cy="60"
          r={RADIUS}
          fill="none"
          strokeWidth="10"
          strokeLinecap="round"
          className={good ? "lab-ring__arc lab-ring__arc--good" : "lab-ring__arc lab-ring__arc--warn"}
          strokeDasharray={`${filled} ${CIRCUMFERENCE}`}
          transform="rotate(-90 60 60)"
        />
      </svg>
      <div className="lab-ring__center">
        <span className="lab-ring__score num">{score}%</span>
        <span className="lab-ring__caption">AKG MINGGU INI</span>
      </div>
    </div>
  );
}
