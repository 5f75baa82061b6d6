/**
 * The program's screens by name and path: the one list that the router, the sidebar and every
 * link read. A path with "$id" takes the record's id.
 */
export const ROUTES = {
  dashboard: "/",
  menuPlanning: "/operations/menu-planning",
  recipes: "/operations/recipes",
  recipeNew: "/operations/recipes/new",
  recipeEdit: "/operations/recipes/$id",
  production: "/operations/production",
  productionDetail: "/operations/production/$id",
  distribution: "/operations/distribution",
  ingredients: "/ingredients",
  inventory: "/inventory",
  inventoryDetail: "/inventory/$id",
  shoppingList: "/shopping-list",
  qcDaily: "/qc/daily",
  sampleBank: "/qc/sample-bank",
  traceability: "/qc/traceability",
  photos: "/photos",
  audit: "/audit",
  schools: "/partners/schools",
  suppliers: "/partners/suppliers",
  staff: "/partners/staff",
  attendance: "/partners/attendance",
  nutritionLab: "/nutrition/lab",
  insights: "/insights",
  finance: "/finance",
  budget: "/finance/budget",
  reports: "/reports",
  tools: "/tools",
  notifications: "/notifications",
  settings: "/settings",
  changelog: "/changelog",
} as const;

export type RouteKey = keyof typeof ROUTES;
export type RoutePath = (typeof ROUTES)[RouteKey];

export const ROUTE_PATHS: readonly RoutePath[] = Object.values(ROUTES);
